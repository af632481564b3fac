// Golden screenshots of the browser and of an 8 x 8 game on phones, tablets, a laptop and a
// desktop, each upright and turned: the landscape screens have layouts of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app.h"
#include "backends/backends.h"
#include "golden_image.h"
#include "platform/platform.h"
#include "scene/game/game_scene.h"
#include "start_up.h"
#include "test_paths.h"
#include "test_platform.h"

namespace bb {
namespace {

struct Screen {
  int width, height;
};

std::string sizeName(const Screen& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

std::string fourDigits(int id) {
  char key[8];
  std::snprintf(key, sizeof key, "%04d", id);
  return key;
}

class ScreenSizesGolden : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    const Screen s = GetParam();
    pf::Options options;
    options.headless = true;
    options.resourcesDir = ::test::sourceDir() + "/resources";
    // One directory per test: ctest runs the tests side by side.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    options.documentsDir = golden::outputPath("documents_sizes_" + test);
    options.tempDir = options.documentsDir;
    std::filesystem::remove_all(options.documentsDir);
    std::filesystem::create_directories(options.documentsDir);
    options.width = s.width;
    options.height = s.height;
    options.seed = 1;
    options.epoch = 0;
    platform_ = pf::makeTestPlatform(options);
    app_ = std::make_unique<App>(*platform_, makeConfig(""));
    test::startUp(*app_, 1, platform_->stage.contentArea());
    app_->localize.setLocale("en");
    renderer_ = pf::makeHeadlessRenderer(platform_->stage, s.width, s.height);
  }

  // The renderer watches the stage, so it goes first.
  void TearDown() override {
    renderer_.reset();
    app_.reset();
    platform_.reset();
  }

  void stepTo(long long ms) {
    platform_->clock.advanceTo(ms);
    platform_->step(ms);
  }

  void expectMatches(const std::string& name) {
    const std::string path = golden::outputPath(name + ".png");
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer_->captureScreen(platform_->stage, path));
    const auto result = golden::compareWithExpected(path, name);
    EXPECT_TRUE(result.matches) << result.message;
  }

  std::unique_ptr<pf::Platform> platform_;
  std::unique_ptr<App> app_;
  std::unique_ptr<pf::Renderer> renderer_;
};

// The first difficulty's list with a solved puzzle and one to resume among its first tiles.
TEST_P(ScreenSizesGolden, Browser) {
  const auto order = platform_->store.load("settings.json")->at("puzzle_order_1");
  ASSERT_GE(order.size(), 2u);
  platform_->store.save("stats.json", {{"times", {{fourDigits(order[0].get<int>()), "00:03:25"}}}});
  platform_->store.save("game" + fourDigits(order[1].get<int>()) + ".json",
                        {{"playtime", 30}, {"finished", 0}});
  platform_->scenes.gotoScene("scene.menu");
  stepTo(16);
  stepTo(32);
  expectMatches("browser_" + sizeName(GetParam()));
}

// Puzzle 3 of the shipped database, 8 x 8, with three cells filled in.
TEST_P(ScreenSizesGolden, EightByEightGame) {
  platform_->store.save("settings.json", {{"isReadexplanation", true}});
  app_->vars.puzzle_id = 3;
  app_->vars.pzl_boxes = 8;
  platform_->scenes.gotoScene(GameScene::kName);
  stepTo(16);
  auto* scene = dynamic_cast<GameScene*>(platform_->scenes.current());
  ASSERT_NE(scene, nullptr);
  for (size_t cell : {1u, 2u, 2u, 3u}) {
    const pf::Point c = scene->board()->square(cell).bounds().centre();
    platform_->stage.dispatchTouch(pf::TouchPhase::Began, c);
    platform_->stage.dispatchTouch(pf::TouchPhase::Ended, c);
  }
  stepTo(32);
  expectMatches("game_8x8_" + sizeName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(UprightAndTurned, ScreenSizesGolden,
                         ::testing::Values(Screen{390, 844}, Screen{844, 390}, Screen{820, 1180},
                                           Screen{1180, 820}, Screen{1366, 768},
                                           Screen{1920, 1080}),
                         [](const auto& test) { return sizeName(test.param); });

}  // namespace
}  // namespace bb
