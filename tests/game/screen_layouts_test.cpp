// The browser and the game screen on phones, tablets, laptops and desktops, upright and
// turned: the sizes players get there, measured on the display objects the scenes build.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backends/headless/dump.h"
#include "menu_fixture.h"
#include "scene/game/game_scene.h"

namespace bb::test {
namespace {

struct Screen {
  int width, height;
  float minCellPx;       // the square of an 8 x 8 cell, in screen (CSS) pixels
  int minWholeTiles;     // browser tiles wholly in view at the top of the list
  bool fullHeightBoard;  // the board takes the height the label leaves (landscape only)
};

std::string sizeName(const Screen& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

bool inside(const pf::Bounds& b, const pf::Bounds& area) {
  return b.x0 >= area.x0 - 0.5f && b.y0 >= area.y0 - 0.5f && b.x1 <= area.x1 + 0.5f &&
         b.y1 <= area.y1 + 0.5f;
}
bool overlap(const pf::Bounds& a, const pf::Bounds& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

class ScreenLayoutsTest : public MenuFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    writePlayableDatabase();
  }

  // Puzzles 1..24 of difficulty 1, 6 x 6 and 8 x 8 by turns, each with one given and the rest
  // to fill in (a database whose grids stand solved would open every game on its results).
  void writePlayableDatabase() {
    nlohmann::json db = nlohmann::json::array();
    for (int id = 1; id <= 24; ++id) {
      const int n = id % 2 ? 6 : 8;
      std::string puzzle, solution;
      for (int c = 0; c < n * n; ++c) {
        if (c) puzzle += ',', solution += ',';
        puzzle += c == 0 ? '9' : ' ';
        solution += c == 0 ? '9' : ((c / n + c % n) % 2 ? '1' : '0');
      }
      db.push_back({{"pzl_id", std::to_string(id)},
                    {"difficulty", "1"},
                    {"boxes", std::to_string(n)},
                    {"grid_puzzle", puzzle},
                    {"grid_solution", solution}});
    }
    std::ofstream(dir_ / "resources/data/puzzles.json") << db.dump();
  }

  // Start-up on a screen of that many pixels, up to the browser's first frame.
  void startOn(int width, int height) {
    if (app_) {
      const pf::Options options = platform_->options;
      app_.reset();
      platform_.reset();
      start(pf::makeTestPlatform(options));
    }
    startUp(*app_, kSeed, pf::ContentArea::forScreen(width, height));
    platform_->scenes.gotoScene("scene.menu");
    stepBy(16);
  }

  float pxPerUnit() const { return platform_->stage.contentArea().scale; }
  pf::Bounds screen() const { return {0, 0, app_->vars.deviceWidth, app_->vars.deviceHeight}; }
  bool landscape() const { return app_->vars.deviceWidth > app_->vars.deviceHeight; }

  // The tiles that lie whole inside the list's visible area.
  std::vector<pf::Bounds> wholeTiles() {
    const pf::Bounds view = layer().list().menu_scroll()->bounds();
    std::vector<pf::Bounds> whole;
    for (PuzzleTile* t : layer().list().menu_items())
      if (inside(t->bounds(), view) && inside(t->bounds(), screen())) whole.push_back(t->bounds());
    return whole;
  }

  // Opens a popup by its button and gives its content (panel, close button, stars) once open.
  pf::Bounds openedPopup(const std::string& button, const std::string& popup) {
    tapAndSettle(button);
    auto* p = dynamic_cast<Popup*>(&visible(popup));
    EXPECT_NE(p, nullptr) << popup;
    return p ? p->content().bounds() : pf::Bounds{};
  }

  void enterEightByEight() {
    setSetting("isReadexplanation", true);
    app_->vars.puzzle_id = 2;
    app_->vars.pzl_boxes = 8;
    platform_->scenes.gotoScene(GameScene::kName);
    stepBy(16);
  }
};

TEST_P(ScreenLayoutsTest, TheBrowserShowsWholeTilesOfAnUprightSizeInCentredColumns) {
  const Screen& s = GetParam();
  startOn(s.width, s.height);
  const std::vector<pf::Bounds> whole = wholeTiles();
  EXPECT_GE(static_cast<int>(whole.size()), s.minWholeTiles);
  ASSERT_FALSE(whole.empty());
  const float tilePx = whole.front().height() * pxPerUnit();
  // The header above the list, inside the screen.
  const pf::Bounds view = layer().list().menu_scroll()->bounds();
  for (const char* id : {"logo", "btn_explanation", "btn_settings", "gp_top_stars"}) {
    SCOPED_TRACE(id);
    const pf::Bounds part = visible(id).bounds();
    EXPECT_TRUE(inside(part, screen()));
    EXPECT_LE(part.y1, view.y0 + 0.5f);
  }
  // The header's tabs, however large, still switch the difficulty, there and back.
  tapAndSettle("btn_menu_s2");
  EXPECT_EQ(app_->vars.isLastDifficulty, 2);
  tapAndSettle("btn_menu_s1");
  EXPECT_EQ(app_->vars.isLastDifficulty, 1);
  if (!landscape()) return;

  float left = whole.front().x0, right = whole.front().x1;
  for (const pf::Bounds& b : whole) left = std::min(left, b.x0), right = std::max(right, b.x1);
  EXPECT_NEAR(left, app_->vars.deviceWidth - right, 1) << "the columns are centred";
  // As large as on an upright screen of the same height.
  startOn(static_cast<int>(std::lround(s.height * 0.6)), s.height);
  const std::vector<pf::Bounds> upright = wholeTiles();
  ASSERT_FALSE(upright.empty());
  EXPECT_NEAR(tilePx, upright.front().height() * pxPerUnit(), tilePx * 0.02f);
}

TEST_P(ScreenLayoutsTest, TheGameGivesItsCellsTheRoomAndKeepsItsControlsClear) {
  const Screen& s = GetParam();
  startOn(s.width, s.height);
  enterEightByEight();
  auto* scene = dynamic_cast<GameScene*>(platform_->scenes.current());
  ASSERT_NE(scene, nullptr);
  EXPECT_GE(scene->board()->square(0).bounds().width() * pxPerUnit(), s.minCellPx);
  const pf::Bounds board = scene->board()->group().bounds();
  EXPECT_TRUE(inside(board, screen()));
  if (s.fullHeightBoard) {
    EXPECT_GE(board.height(), app_->vars.deviceHeight - 100);
  }

  std::vector<pf::Bounds> controls;
  for (std::string id :
       {"btn_menu", "btn_reset", "btn_next_step", "btn_prev_step", "btn_hint", "btn_check",
        "btn_explanation", "btn_eraseerrors", "btn_showsolution", "level_label"}) {
    SCOPED_TRACE(id);
    pf::DisplayObject* shown = pf::findVisible(platform_->stage, id);
    if (!shown) shown = pf::findVisible(platform_->stage, id + "_disabled");
    ASSERT_NE(shown, nullptr);
    const pf::Bounds b = shown->bounds();
    EXPECT_TRUE(inside(b, screen()));
    EXPECT_FALSE(overlap(b, board));
    // Beside the board when turned, above or below it when upright.
    if (landscape() && id != "level_label") {
      EXPECT_TRUE(b.x1 <= board.x0 || b.x0 >= board.x1);
    } else {
      EXPECT_TRUE(b.y1 <= board.y0 || b.y0 >= board.y1);
    }
    for (const pf::Bounds& other : controls) EXPECT_FALSE(overlap(b, other));
    controls.push_back(b);
  }
}

// Every popup fits the screen, and a popup's button label stays as large as an upright
// phone's (about 12 pixels of type on a 16-pixel line).
TEST_P(ScreenLayoutsTest, PopupsFitTheHeightAndStayReadable) {
  const Screen& s = GetParam();
  startOn(s.width, s.height);
  EXPECT_TRUE(inside(openedPopup("btn_settings", "popup_settings"), screen()));
  EXPECT_TRUE(inside(openedPopup("popup_settings_btn_privacy", "popup_parental"), screen()));
  tapAndSettle("popup_parental_btn_close");
  EXPECT_TRUE(inside(openedPopup("btn_explanation", "popup_explanation"), screen()));
  tapAndSettle("popup_explanation_btn_close");

  enterEightByEight();
  EXPECT_TRUE(inside(openedPopup("btn_explanation", "popup_explanation"), screen()));
  tapAndSettle("popup_explanation_btn_close");
  EXPECT_TRUE(inside(openedPopup("btn_reset", "popup_reset"), screen()));
  const float labelPx = visible("popup_reset_btn1").bounds().height() * pxPerUnit();
  EXPECT_GE(labelPx, 30) << "the button's face, its label 18/45 of it";
  pf::DisplayObject* label = dynamic_cast<Button&>(visible("popup_reset_btn1")).content();
  ASSERT_NE(label, nullptr);
  EXPECT_GE(label->bounds().height() * pxPerUnit(), 16);
}

INSTANTIATE_TEST_SUITE_P(
    PhonesTabletsLaptopsDesktops, ScreenLayoutsTest,
    ::testing::Values(Screen{480, 800, 36, 4, false}, Screen{390, 844, 36, 4, false},
                      Screen{844, 390, 36, 4, true}, Screen{820, 1180, 44, 4, false},
                      Screen{1180, 820, 44, 4, true}, Screen{1366, 768, 44, 4, true},
                      Screen{1920, 1080, 44, 4, true}, Screen{1600, 1200, 44, 4, false}),
    [](const auto& test) { return sizeName(test.param); });

}  // namespace
}  // namespace bb::test
