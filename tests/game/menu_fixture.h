// The browser scene over a fresh app: a small puzzle database, the shell's start-up files,
// and helpers to tap by id, step the clock and read the documents directory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "backends/headless/dump.h"
#include "mod/puzzle_order.h"
#include "scene/menu/menu_scene.h"
#include "scene/scenes.h"
#include "start_up.h"
#include "test_platform.h"
#include "ui_fixture.h"

namespace bb::test {

// Stands in for the puzzle screen: the browser only has to get there. Like every scene, it
// removes the hidden ones when it shows.
class GameStandIn : public pf::Scene {
 public:
  explicit GameStandIn(pf::SceneManager& scenes) : scenes_(scenes) {}
  void show(pf::ScenePhase) override { scenes_.removeHidden(); }

 private:
  pf::SceneManager& scenes_;
};

class MenuFixture : public UiFixture {
 protected:
  static constexpr uint64_t kSeed = 20240611;
  // Ids 1..30: difficulty 2 every third id, difficulty 1 otherwise; 30 has 7 x 7 cells, so it
  // is in no list. Difficulty 1 lists 20 puzzles (10 rows), difficulty 2 lists 9.
  static constexpr int kPuzzles = 30;

  void SetUp() override {
    UiFixture::SetUp();
    writeDatabase();
    SCOPED_TRACE("seed " + std::to_string(kSeed));
  }

  static bool isDifficulty2(int id) { return id % 3 == 0; }

  // The same pattern for more ids; the last one has 7 x 7 cells.
  void writeDatabase(int puzzles = kPuzzles) {
    fs::create_directories(dir_ / "resources/data");
    nlohmann::json db = nlohmann::json::array();
    for (int id = 1; id <= puzzles; ++id) {
      const int n = id == puzzles ? 7 : (id % 2 ? 6 : 8);
      std::string grid;
      for (int c = 0; c < n * n; ++c) {
        if (c) grid += ',';
        grid += c == 0 ? '9' : ' ';
      }
      db.push_back({{"pzl_id", std::to_string(id)},
                    {"difficulty", isDifficulty2(id) ? "2" : "1"},
                    {"boxes", std::to_string(n)},
                    {"grid_puzzle", grid},
                    {"grid_solution", grid}});
    }
    std::ofstream(dir_ / "resources/data/puzzles.json") << db.dump();
  }

  // Start-up as the shell runs it, up to the browser's first frame.
  void startApp(pf::ContentArea area = pf::ContentArea::forScreen(480, 800)) {
    startUp(*app_, kSeed, area);
    pf::SceneManager& scenes = platform_->scenes;
    scenes.registerScene("scene.game", [&scenes] { return std::make_unique<GameStandIn>(scenes); });
    platform_->scenes.gotoScene("scene.menu");
    stepBy(16);
  }

  // Ends the app and starts it again on the same documents, as a player restarting it.
  void restartApp() {
    const pf::Options options = platform_->options;
    app_.reset();
    platform_.reset();
    start(pf::makeTestPlatform(options));
    startApp();
  }

  // Leaves for the puzzle screen and comes back, as after playing: the browser is built anew.
  void reenter() {
    platform_->scenes.gotoScene("scene.game");
    stepBy(16);
    platform_->scenes.gotoScene("scene.menu");
    stepBy(16);
  }

  MenuLayer& layer() {
    auto* scene = dynamic_cast<MenuScene*>(platform_->scenes.find("scene.menu"));
    EXPECT_NE(scene, nullptr);
    EXPECT_NE(scene->layer(), nullptr);
    return *scene->layer();
  }

  void stepBy(long long ms) { stepTo(platform_->clock.nowMs() + ms); }

  pf::DisplayObject& visible(const std::string& id) {
    pf::DisplayObject* o = pf::findVisible(platform_->stage, id);
    if (!o) throw std::runtime_error("nothing visible with id " + id);
    return *o;
  }
  // A finger down and up on the centre of what the player sees under that id.
  void tapId(const std::string& id) {
    const pf::Point c = visible(id).bounds().centre();
    touch(pf::TouchPhase::Began, c.x, c.y);
    touch(pf::TouchPhase::Ended, c.x, c.y);
  }
  // Taps a popup's button once its slide has ended.
  void tapAndSettle(const std::string& id) {
    tapId(id);
    stepBy(250);
  }

  nlohmann::json readDoc(const std::string& name) {
    auto t = platform_->store.load(name);
    return t ? *t : nlohmann::json();
  }
  void writeDoc(const std::string& name, const nlohmann::json& table) {
    ASSERT_TRUE(platform_->store.save(name, table));
  }
  bool docExists(const std::string& name) { return fs::exists(dir_ / "documents" / name); }
  // Changes settings.json as an earlier visit would have left it.
  void setSetting(const std::string& key, const nlohmann::json& value) {
    nlohmann::json s = readDoc("settings.json");
    s[key] = value;
    writeDoc("settings.json", s);
  }

  std::vector<int> order(int difficulty) {
    std::vector<int> ids;
    const nlohmann::json settings = readDoc("settings.json");
    for (const auto& id :
         settings.value("puzzle_order_" + std::to_string(difficulty), nlohmann::json::array()))
      if (id.is_number_integer()) ids.push_back(id.get<int>());
    return ids;
  }
};

}  // namespace bb::test
