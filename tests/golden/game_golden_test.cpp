// Golden screenshots of the game: the board alone (6 x 6 in play, fresh 8 x 8, solution shown)
// and the whole game screen on a phone, a tall phone and a tablet.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app.h"
#include "backends/backends.h"
#include "game/puzzle_grids.h"
#include "golden_image.h"
#include "mod/progress/cell_code_json.h"
#include "platform/platform.h"
#include "scene/game/board.h"
#include "scene/game/game_scene.h"
#include "scene/game/level_label.h"
#include "test_paths.h"
#include "test_platform.h"

namespace bb {
namespace {

// The game is rendered without a window at fixed sizes and each capture is compared with a stored
// picture. makeScreen has to come first, because it builds the platform, app and renderer that the
// other helpers use. A test then either draws a Board by hand through buildBoard, or opens the
// real GameScene through enterGameScreen and taps its cells, and expectMatches captures the result
// last. Seed, epoch and clock times are fixed so that the pixels do not depend on when a test
// runs.
const PuzzleRows kSix{" , , ,8,8, ,8, , ,8,8, ,8, , , , , , , ,8, ,8, , , , , , , , ,8, , , , ",
                      "0,1,0,8,8,0,8,0,0,8,8,0,8,0,1,0,0,1,0,1,8,0,8,0,1,0,0,1,0,1,0,8,1,0,0,1"};
// Each string lists the cells row by row, 64 here and 36 above: first the puzzle with blanks for
// the open cells, then its solution. The 8s and 9s stand at the same places in both, so an edit
// has to change the two together.
const PuzzleRows kEight{
    "9, , , , ,8, ,9,9, , ,8, ,8, ,8, ,8, ,9, , , , , ,8, , , , , , ,9, , , , , ,9, , , ,9, , ,"
    "8,8, ,8, , , ,9, , , ,8, , , , , , , ",
    "9,1,1,0,1,8,0,9,9,0,1,8,0,8,0,8,1,8,0,9,1,0,1,0,1,8,0,1,0,0,1,0,9,0,1,0,1,1,9,1,0,1,9,1,0,"
    "8,8,0,8,0,0,1,9,0,1,1,8,0,1,0,1,0,0,1"};

class BoardGolden : public ::testing::Test {
 protected:
  // The ground is a plain backdrop for tests that draw only the board. It is added before the
  // board and so lies beneath it; tests of the whole screen pass false.
  void makeScreen(int width, int height, float insetTop = 0, bool ground = true) {
    pf::Options options;
    options.headless = true;
    options.resourcesDir = ::test::sourceDir() + "/resources";
    // One directory per test: ctest runs the tests side by side.
    options.documentsDir = golden::outputPath(
        std::string("documents_") +
        ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    options.tempDir = options.documentsDir;
    // Progress saved by an earlier run would change the picture, so every test starts from an
    // empty directory.
    std::filesystem::remove_all(options.documentsDir);
    // The names of parameterized tests contain slashes, so the path can be several directories
    // deep.
    std::filesystem::create_directories(options.documentsDir);
    options.width = width;
    options.height = height;
    options.insets.top = insetTop;
    options.seed = 1;
    options.epoch = 0;
    platform_ = pf::makeTestPlatform(options);
    app_ = std::make_unique<App>(*platform_, makeConfig(""));
    // The backdrop and the board take their sizes from vars, so the metrics must be filled in
    // before either is made.
    app_->refreshScreenMetrics();
    renderer_ = pf::makeHeadlessRenderer(platform_->stage, width, height);
    if (!ground) return;
    auto* backdrop = platform_->stage.root().add<pf::RectObject>(app_->vars.deviceWidth,
                                                                 app_->vars.deviceHeight);
    backdrop->setAnchor(0, 0);
    backdrop->setFill(pf::Color::rgb255(250, 246, 230));
  }

  // The label is placed 24 units below the top inset, so an inset of 90 puts it at 114.
  Board& buildBoard(const PuzzleGrids& grids, const std::vector<CellState>& cells, int pzl_id) {
    const Vars& v = app_->vars;
    board_ = std::make_unique<Board>(*app_, platform_->stage.root(), grids.n, AnimalPair{3, 5},
                                     BoardGeometry::upright(grids.n, v));
    board_->draw(cells, grids, false);
    createLevelLabel(*app_, platform_->stage.root(), levelLabelText(pzl_id, grids.n),
                     {v.deviceWidth / 2, v.insetOverwriteTop + 24});
    return *board_;
  }

  void expectMatches(const std::string& name) {
    const std::string path = golden::outputPath(name + ".png");
    // An old capture is removed first, so that it cannot be taken for the result of this run.
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer_->captureScreen(platform_->stage, path));
    const auto result = golden::compareWithExpected(path, name);
    EXPECT_TRUE(result.matches) << result.message;
  }

  // Members are destroyed in reverse order. The app refers to the platform and the board to the
  // app, so this order keeps each alive as long as it is needed.
  std::unique_ptr<pf::Platform> platform_;
  std::unique_ptr<App> app_;
  std::unique_ptr<pf::Renderer> renderer_;
  std::unique_ptr<Board> board_;
};

// Givens, values of both animals, and the three marks.
std::vector<CellState> inPlay(PuzzleGrids& grids) {
  // The solution of kSix begins 0, 1, 0, so cells 0 and 1 are right and the One in cell 2 is the
  // wrong value.
  grids.state_user[0] = CellCode::Zero;
  grids.state_user[1] = CellCode::One;
  grids.state_user[2] = CellCode::One;  // wrong
  grids.state_user[7] = CellCode::Zero;
  std::vector<CellState> cells;
  hideLayers(grids, cells);
  cells[1].mark = Mark::Correct;
  cells[2].mark = Mark::Wrong;
  // This value is entered after hideLayers has filled the cells, so the picture has to be set by
  // hand together with the mark.
  grids.state_user[5] = CellCode::Zero;
  cells[5] = {Picture::Zero, Mark::Hinted};
  return cells;
}

TEST_F(BoardGolden, SixBySixInPlay) {
  makeScreen(480, 800);
  PuzzleGrids grids = *splitGrids(kSix, 6);
  // inPlay changes grids while the arguments are evaluated. buildBoard takes grids by reference,
  // so it draws the values entered there.
  Board& board = buildBoard(grids, inPlay(grids), 1);
  // Squares are counted from 0 but their ids from 1.
  EXPECT_EQ(board.square(0).id(), "cell_1");
  EXPECT_EQ(board.cellCount(), 36u);
  EXPECT_NEAR(board.group().bounds().width(), 400, 0.5);
  expectMatches("board_6x6_in_play");
}

TEST_F(BoardGolden, FreshEightByEightOnATallPhone) {
  makeScreen(1080, 2400, 90);
  PuzzleGrids grids = *splitGrids(kEight, 8);
  std::vector<CellState> cells;
  hideLayers(grids, cells);
  Board& board = buildBoard(grids, cells, 3);
  // The board keeps its width of 400 with eight cells a side as with six, so the cells shrink
  // instead.
  EXPECT_NEAR(board.group().bounds().width(), 400, 0.5);
  expectMatches("board_8x8_fresh_tall");
}

TEST_F(BoardGolden, SolutionShownLockedOnATablet) {
  makeScreen(1600, 1200);
  PuzzleGrids grids = *splitGrids(kSix, 6);
  std::vector<CellState> cells(36);
  // The pictures come straight from the solution, without marks and without going through
  // hideLayers.
  for (size_t i = 0; i < 36; ++i) cells[i].picture = pictureOf(grids.state_solution[i]);
  Board& board = buildBoard(grids, cells, 1);
  // The same board is drawn a second time, now locked, which lays the overlay over it at 0.1.
  board.draw(cells, grids, true);
  EXPECT_FLOAT_EQ(board.overlay().alpha(), 0.1f);
  expectMatches("board_6x6_solution_tablet");
}

// The whole screen of puzzle 1 of the shipped database with two values and a check.
void enterGameScreen(pf::Platform& platform, App& app) {
  // Settings, language, puzzle list and the chosen puzzle must all be in place before gotoScene,
  // since the scene is built from them.
  platform.store.save("settings.json", {{"isReadexplanation", true}});
  app.localize.setLocale("en");
  app.puzzles = PuzzleDb::load(platform.store);
  platform.scenes.registerScene(GameScene::kName,
                                [&app] { return std::make_unique<GameScene>(app); });
  app.vars.puzzle_id = 1;
  app.vars.pzl_boxes = 6;
  platform.scenes.gotoScene(GameScene::kName);
  platform.step(0);
}

class GameScreenGolden : public BoardGolden {
 protected:
  void play() {
    enterGameScreen(*platform_, *app_);
    auto* scene = dynamic_cast<GameScene*>(platform_->scenes.current());
    ASSERT_NE(scene, nullptr);
    // One entry is one tap: cell 0 once, cell 1 twice, cell 2 once.
    for (size_t cell : {0u, 1u, 1u, 2u}) {
      const pf::Point c = scene->board()->square(cell).bounds().centre();
      platform_->stage.dispatchTouch(pf::TouchPhase::Began, c);
      platform_->stage.dispatchTouch(pf::TouchPhase::Ended, c);
    }
  }
};

// The game screen with the same moves on three screens.
struct Screen {
  int width, height, topInset;
};

class GameScreenOnEachScreen : public GameScreenGolden,
                               public ::testing::WithParamInterface<Screen> {};

TEST_P(GameScreenOnEachScreen, MatchesItsGolden) {
  const Screen& s = GetParam();
  makeScreen(s.width, s.height, s.topInset, false);
  play();
  expectMatches("game_screen_" + std::to_string(s.width) + "x" + std::to_string(s.height));
}

INSTANTIATE_TEST_SUITE_P(PhoneTallPhoneWithTopInsetAndTablet, GameScreenOnEachScreen,
                         ::testing::Values(Screen{480, 800, 0}, Screen{1080, 2400, 40},
                                           Screen{1600, 1200, 0}),
                         [](const auto& test) {
                           // GoogleTest allows only letters, digits and underscores in this
                           // suffix, which "480x800" satisfies.
                           return std::to_string(test.param.width) + "x" +
                                  std::to_string(test.param.height);
                         });

TEST_F(GameScreenGolden, ResultsAfterTheLastTap) {
  makeScreen(480, 800, 0, false);
  PuzzleGrids grids = *splitGrids(kSix, 6);
  Grid almost = grids.state_solution;
  // Cell 0 alone is left open. Its solution is 0, the value that a first tap enters, so one tap
  // completes the puzzle.
  almost[0] = CellCode::Empty;
  // The progress has to be saved before the scene opens, as it is read on entry.
  platform_->store.save("game0001.json", {{"step", almost}, {"used_hints", 2}});
  platform_->store.save("stats.json", {{"times", nlohmann::json::object()}});
  enterGameScreen(*platform_, *app_);
  auto* scene = dynamic_cast<GameScene*>(platform_->scenes.current());
  ASSERT_NE(scene, nullptr);
  // Five seconds pass in steps of one before the last tap, so the played time in the picture is
  // fixed.
  for (long long t : {1000, 2000, 3000, 4000, 5000}) {
    platform_->clock.advanceTo(t);
    platform_->step(t);
  }
  const pf::Point c = scene->board()->square(0).bounds().centre();
  platform_->stage.dispatchTouch(pf::TouchPhase::Began, c);
  platform_->stage.dispatchTouch(pf::TouchPhase::Ended, c);
  // The picture is taken 300 ms after the tap, and a different delay could catch another moment of
  // the results.
  platform_->clock.advanceTo(5300);
  platform_->step(5300);
  expectMatches("game_results_480x800");
}

}  // namespace
}  // namespace bb
