// The game scene in-process: entering, playing, popups, leaving, keys and app events.
#include "scene/game/game_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "backends/headless/recording_alert.h"
#include "destroy_watch.h"
#include "engine/scroll_view.h"
#include "engine/shapes.h"
#include "game_fixture.h"
#include "mod/progress/progress_files.h"
#include "scene/game/board.h"
#include "shell.h"
#include "ui/popup.h"
#include "ui_fixture.h"

namespace bb::test {
namespace {

// The browser as far as these tests need it: a scene to go back to.
class MenuDouble : public pf::Scene {};

// Plays the real game scene without a device: taps, keys and app events go in, and the checks read
// the display objects, the stored documents and the traced sounds and scene changes. The fixture
// keeps its own clock, now_, moved by frame and jump, so playing time follows from the numbers in
// a test. Settings and saved games have to be written before enter, because the scene picks them
// up on entry; after that a test taps by object id and steps the clock to let popups and scene
// changes through. GameRebuildTest adds a shell that follows the screen, to check what survives a
// turn.
class GameSceneTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    fs::create_directories(dir_ / "resources/data");
    const PuzzleGrids g = sixBySix();
    // The database holds a grid as text, cell codes in order with commas between; the comma goes
    // before each cell but the first, so none trails.
    auto join = [](const Grid& grid) {
      std::string s;
      for (size_t i = 0; i < grid.size(); ++i)
        s += (i ? "," : "") + std::string(cellCodeText(grid[i]));
      return s;
    };
    nlohmann::json record = {{"pzl_id", "1"},
                             {"difficulty", "1"},
                             {"boxes", "6"},
                             {"grid_puzzle", join(g.state_puzzle)},
                             {"grid_solution", join(g.state_solution)}};
    writeResource("data/puzzles.json", nlohmann::json::array({record}).dump());
    // Loads the file just written, so this has to follow the write and come before the scene is
    // entered.
    app_->puzzles = PuzzleDb::load(platform_->store);
    // With the help marked as read it does not open by itself over the board; a test that wants it
    // writes false before entering.
    writeSettings(true);
    platform_->scenes.registerScene(GameScene::kName,
                                    [this] { return std::make_unique<GameScene>(*app_); });
    platform_->scenes.registerScene("scene.menu", [] { return std::make_unique<MenuDouble>(); });
  }

  void writeSettings(bool helpRead) {
    platform_->store.save("settings.json", {{"isReadexplanation", helpRead}});
  }
  void writeSaved(const nlohmann::json& table) { platform_->store.save(savedGameName(1), table); }
  // A missing file comes back as null, so saved().is_object() tells whether a saved game exists.
  nlohmann::json saved() const { return platform_->store.load(savedGameName(1)).value_or(nullptr); }

  // Chooses puzzle 1 with 6 x 6 cells through the shared variables, asks for the scene and runs a
  // frame at the present time, in which the change takes place.
  GameScene& enter() {
    app_->vars.puzzle_id = 1;
    app_->vars.pzl_boxes = 6;
    platform_->scenes.gotoScene(GameScene::kName);
    frame(0);
    auto* scene = dynamic_cast<GameScene*>(platform_->scenes.find(GameScene::kName));
    EXPECT_NE(scene, nullptr);
    return *scene;
  }
  // Runs the frame ms after the previous one, with a step at each timer due on the way, as the
  // loops wake for them.
  void frame(long long ms) {
    // With a one-second timer, frame(3000) stops at 1000 and 2000 in the loop. The comparison is
    // strict, so a timer due exactly at 3000 is left to the final step and the target is not
    // stepped twice. nextDue is asked again after each step because a callback may set or cancel
    // timers.
    const long long target = now_ + ms;
    for (auto due = platform_->timers.nextDue(); due && *due < target;
         due = platform_->timers.nextDue())
      stepTo(*due);
    now_ = target;
    stepTo(now_);
  }
  // The clock jumps ms ahead in one step: the process was stopped, or its clock moved on.
  void jump(long long ms) {
    // Unlike frame, this makes no stop at the timers due on the way; they meet the whole gap at
    // once.
    now_ += ms;
    stepTo(now_);
  }

  pf::DisplayObject* find(const std::string& id) { return findIn(platform_->stage.root(), id); }
  // A missing object counts as not shown, so a false result does not prove that the id exists.
  bool shown(const std::string& id) {
    auto* o = find(id);
    return o && o->isEffectivelyShown();
  }
  // Presses and releases at one point without moving now_, so a tap costs no playing time. The
  // point comes from the present bounds, which means an object that is still sliding is hit where
  // it is now. A failed ASSERT ends this helper but not the test that called it.
  void tapObject(const std::string& id) {
    pf::DisplayObject* o = find(id);
    ASSERT_NE(o, nullptr) << id;
    const pf::Point c = o->bounds().centre();
    touch(pf::TouchPhase::Began, c.x, c.y);
    touch(pf::TouchPhase::Ended, c.x, c.y);
  }
  void key(const std::string& name) {
    platform_->input.dispatchKey({name, pf::KeyPhase::Down});
    platform_->input.dispatchKey({name, pf::KeyPhase::Up});
  }
  std::vector<int> steps() const { return listStepNumbers(platform_->files, 1); }

  long long now_ = 0;

 private:
  // Searches depth first, a group before its children; if an id occurs twice, the first one met is
  // returned, visible or not.
  static pf::DisplayObject* findIn(pf::DisplayObject& o, const std::string& id) {
    if (o.id() == id) return &o;
    if (!o.isGroup()) return nullptr;
    for (const auto& child : static_cast<pf::Group&>(o).children())
      if (auto* hit = findIn(*child, id)) return hit;
    return nullptr;
  }
};

TEST_F(GameSceneTest, AFirstVisitSavesAtOnceWithUndoAndRedoDisabled) {
  GameScene& scene = enter();
  EXPECT_EQ(platform_->scenes.currentName(), GameScene::kName);
  // Nothing was stored before entering, so this game was written by the entry itself, before a
  // move or a second of play.
  ASSERT_TRUE(saved().is_object());
  EXPECT_EQ(saved()["playtime"], 0);
  EXPECT_FALSE(shown("btn_prev_step"));
  EXPECT_TRUE(shown("btn_prev_step_disabled"));
  EXPECT_TRUE(shown("btn_next_step_disabled"));
  EXPECT_TRUE(shown("btn_showsolution"));
  EXPECT_FALSE(shown("btn_hidesolution"));
  EXPECT_FALSE(shown("popup_resume"));
  EXPECT_FALSE(shown("popup_explanation"));
  EXPECT_TRUE(app_->vars.disableQuit);
  frame(3000);
  EXPECT_EQ(scene.playTime().highscore, "00:00:03");
}

TEST_F(GameSceneTest, TheHelpOpensByItselfOnTheFirstPuzzleWithoutPausing) {
  writeSettings(false);
  GameScene& scene = enter();
  frame(250);
  EXPECT_TRUE(shown("popup_explanation"));
  // Opening the help is enough to mark it as read; nothing here closes it.
  EXPECT_EQ(platform_->store.load("settings.json").value()["isReadexplanation"], true);
  EXPECT_TRUE(scene.timer().isRunning());
}

TEST_F(GameSceneTest, ThreeTapsAndTwoUndosLeaveRedoEnabled) {
  GameScene& scene = enter();
  // Cell ids count from 1 and grid positions from 0: these are positions 1 to 3, empty in this
  // puzzle, while cell_1 is a given.
  for (int c : {2, 3, 4}) tapObject("cell_" + std::to_string(c));
  EXPECT_TRUE(shown("btn_prev_step"));
  tapObject("btn_prev_step");
  tapObject("btn_prev_step");
  // Three moves store steps 1 to 3 on top of the starting grid in step 0, listed highest first.
  // Two undos go from step 3 to 1 but keep files 2 and 3, which redo needs; step 1 is still above
  // 0, so undo stays enabled too.
  EXPECT_EQ(steps(), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(scene.rules()->puzzleStep(), 1);
  EXPECT_TRUE(shown("btn_next_step"));
  EXPECT_TRUE(shown("btn_prev_step"));
  tapObject("cell_1");  // a given: nothing happens
  EXPECT_EQ(scene.rules()->puzzleStep(), 1);
}

TEST_F(GameSceneTest, BackWhileTheResetPopupIsOpenLeavesAndWritesTheTime) {
  // The shell's key handler runs before the scene's here; the next test takes the other order.
  Shell shell(*app_);
  const pf::Registration shellKeys = platform_->input.addKeyListener(
      [&shell](const pf::KeyEvent& e) { return shell.onKeyEvent(e); });
  GameScene& scene = enter();
  frame(2000);
  tapObject("btn_reset");
  frame(250);
  EXPECT_TRUE(shown("popup_reset"));
  EXPECT_TRUE(scene.timer().isPaused());
  // These five seconds pass under the pause. With 2000 ms played and 250 ms for the popup to open,
  // two whole seconds are left for the exit to store.
  frame(5000);
  key("back");
  frame(16);
  EXPECT_EQ(platform_->scenes.currentName(), "scene.menu");
  EXPECT_EQ(saved()["playtime"], 2);
  EXPECT_EQ(saved()["finished"], 0);
  EXPECT_FALSE(app_->vars.puzzle_id.has_value());
  EXPECT_FALSE(app_->vars.disableQuit);
  // The same key press must not also be taken by the shell as a wish to quit.
  EXPECT_FALSE(static_cast<pf::RecordingAlert&>(platform_->alert()).isOpen());
}

TEST_F(GameSceneTest, TheShellNeverOffersToQuitWhateverOrderTheKeyHandlersRun) {
  enter();
  // Created after enter, so its handler is added after the scene's own. Whichever of the two sees
  // the key first, the alert has to stay closed while the game is being left.
  Shell shell(*app_);
  const pf::Registration shellKeys = platform_->input.addKeyListener(
      [&shell](const pf::KeyEvent& e) { return shell.onKeyEvent(e); });
  platform_->input.dispatchKey({"escape", pf::KeyPhase::Up});
  frame(16);
  EXPECT_EQ(platform_->scenes.currentName(), "scene.menu");
  EXPECT_FALSE(static_cast<pf::RecordingAlert&>(platform_->alert()).isOpen());
  platform_->input.dispatchKey({"escape", pf::KeyPhase::Up});  // in the browser it does
  EXPECT_TRUE(static_cast<pf::RecordingAlert&>(platform_->alert()).isOpen());
}

TEST_F(GameSceneTest, SuspendWritesTheTimeAndResumeRunsOn) {
  GameScene& scene = enter();
  frame(4000);
  platform_->input.dispatchSystem({pf::SystemEventType::Suspend});
  EXPECT_EQ(saved()["playtime"], 4);
  // Ten seconds while suspended add nothing. Counting goes on from 4 after the resume, so one more
  // second gives the 5 that the exit event stores.
  frame(10000);
  EXPECT_EQ(scene.playTime().levelTime, 4);
  platform_->input.dispatchSystem({pf::SystemEventType::Resume});
  frame(1000);
  EXPECT_EQ(scene.playTime().levelTime, 5);
  platform_->input.dispatchSystem({pf::SystemEventType::Exit});
  EXPECT_EQ(saved()["playtime"], 5);
}

TEST_F(GameSceneTest, ResumePopupHoldsTheTimeUntilStartOver) {
  Grid grid = sixBySix().state_puzzle;
  grid[1] = k1;
  // One move into the game: position 1 is filled, the move count is 1 and two step files match it,
  // so starting over has a grid, a history, a time and used hints to clear.
  writeSaved({{"playtime", 95}, {"step", grid}, {"puzzle_step", 1}, {"used_hints", 2}});
  platform_->store.save(stepFileName(1, 0), {{"step", sixBySix().state_puzzle}});
  platform_->store.save(stepFileName(1, 1), {{"step", grid}});
  GameScene& scene = enter();
  frame(250);
  EXPECT_TRUE(shown("popup_resume"));
  frame(3000);
  EXPECT_EQ(scene.playTime().levelTime, 95);
  // The second button starts over: the puzzle's own grid returns, both step files go, and a saved
  // game with zero time and hints replaces the old one. The first button, tapped in other tests,
  // goes on with the stored game.
  tapObject("popup_resume_btn2");
  frame(250);
  EXPECT_FALSE(shown("popup_resume"));
  EXPECT_EQ(scene.rules()->grids().state_user, sixBySix().state_puzzle);
  EXPECT_TRUE(steps().empty());
  EXPECT_EQ(saved()["playtime"], 0);
  EXPECT_EQ(saved()["used_hints"], 0);
  EXPECT_FALSE(shown("btn_prev_step"));
  frame(1000);
  EXPECT_EQ(scene.playTime().levelTime, 1);
}

TEST_F(GameSceneTest, SolvingShowsTheResultsStoresTheBestTimeAndContinues) {
  // The stored best is 130 seconds. This game starts at 110 and runs 5 more, and 115 seconds, or
  // 00:01:55, beats it.
  platform_->store.save("stats.json", {{"times", {{"0001", "00:02:10"}}}});
  writeSaved({{"step", solvedExcept({{1, kEmpty}})}, {"playtime", 110}, {"used_erases", 3}});
  GameScene& scene = enter();
  tapObject("popup_resume_btn1");
  frame(5000);
  // Tapping steps an empty cell through its values, and k1 comes second: the cell needs two taps
  // if k1 is its solution and one otherwise. Later tests finish the grid in the same way.
  if (solutionValue(1) == k1) tapObject("cell_2");
  tapObject("cell_2");
  frame(250);
  EXPECT_TRUE(shown("popup_finished"));
  EXPECT_TRUE(app_->vars.gameHadFinished);
  EXPECT_EQ(static_cast<const pf::TextObject*>(find("results_time"))->text(), "00:01:55");
  EXPECT_EQ(static_cast<const pf::TextObject*>(find("results_erases"))->text(), "Errors erased: 3");
  EXPECT_EQ(platform_->store.load("stats.json").value()["times"]["0001"], "00:01:55");
  // Completion removes the saved game and its steps, so there is nothing left to resume.
  EXPECT_FALSE(saved().is_object());
  EXPECT_TRUE(steps().empty());
  EXPECT_TRUE(scene.timer().isPaused());
  bool fanfare = false;
  for (const auto& s : traced("sound"))
    fanfare = fanfare || s.dump().find("game_win.mp3") != std::string::npos;
  EXPECT_TRUE(fanfare);

  tapObject("btn_continue");
  key("back");  // listeners are gone: nothing more happens
  // Continue does not leave at once: after 100 ms the game is still the current scene, and the
  // browser is there after 250 ms and one more frame.
  frame(100);
  EXPECT_EQ(platform_->scenes.currentName(), GameScene::kName);
  frame(150);
  frame(16);
  EXPECT_EQ(platform_->scenes.currentName(), "scene.menu");
  EXPECT_FALSE(app_->vars.gameHadFinished);
  // Leaving an unfinished game writes it; leaving a completed one must not bring the removed file
  // back.
  EXPECT_FALSE(saved().is_object());
}

// The check tells right from wrong by shape as well as by colour: a tick and a cross over the
// pictures, none on givens and empty cells, all gone with the next tap.
TEST_F(GameSceneTest, TheCheckPutsATickOnRightValuesAndACrossOnWrongOnesUntilTheNextTap) {
  // Position 1 gets its right value and position 2 the other one; with the given at 0 and the
  // empty cell at 3, the four cases lie side by side.
  Grid grid = sixBySix().state_puzzle;
  grid[1] = solutionValue(1);
  grid[2] = opposite(2);
  writeSaved({{"step", grid}});
  GameScene& scene = enter();
  Board& board = *scene.board();
  tapObject("btn_check");
  frame(16);
  pf::LineObject& right = board.symbol(1);
  pf::LineObject& wrong = board.symbol(2);
  ASSERT_TRUE(right.isEffectivelyShown());
  ASSERT_TRUE(wrong.isEffectivelyShown());
  EXPECT_EQ(right.lines().size(), 1u);           // one stroke: a tick
  EXPECT_EQ(wrong.lines().size(), 2u);           // two crossing strokes
  const auto& drawn = board.group().children();  // back to front
  // Finds an object by its address and gives its position in the drawing order; a higher one
  // covers a lower one.
  const auto place = [&drawn](const pf::DisplayObject& o) {
    return std::find_if(drawn.begin(), drawn.end(), [&o](const auto& c) { return c.get() == &o; }) -
           drawn.begin();
  };
  for (size_t i : {1u, 2u}) {
    const pf::LineObject& symbol = board.symbol(i);
    EXPECT_GT(symbol.outlineWidth(), 0) << i;
    EXPECT_GE(symbol.width(), kCellSide / 3) << i;
    // Inside its cell, drawn over both pictures.
    const pf::Bounds cell = board.square(i).bounds(), box = symbol.bounds();
    // Two opposite corners inside the cell put the whole box inside it.
    EXPECT_TRUE(cell.contains({box.x0, box.y0}) && cell.contains({box.x1, box.y1})) << i;
    EXPECT_GT(place(symbol), place(board.picture(i, 0))) << i;
    EXPECT_GT(place(symbol), place(board.picture(i, 1))) << i;
  }
  EXPECT_FALSE(board.symbol(0).isEffectivelyShown());  // given
  EXPECT_FALSE(board.symbol(3).isEffectivelyShown());  // empty

  // A tap on a third cell clears the marks on positions 1 and 2 as well, though those cells are
  // not touched.
  tapObject("cell_4");
  frame(16);
  for (size_t i = 0; i < board.cellCount(); ++i) EXPECT_FALSE(board.symbol(i).isVisible()) << i;
}

// A stopped process (SIGSTOP, then SIGCONT) or a clock that jumps ahead runs no game: each such
// gap counts one tick at most, in the time shown, stored and kept as the best time.
TEST_F(GameSceneTest, TimeTheGameCouldNotRunCountsOneSecondAtMost) {
  // With no best time stored, the one found at the end can come from this game alone.
  platform_->store.save("stats.json", {{"times", nlohmann::json::object()}});
  writeSaved({{"step", solvedExcept({{1, kEmpty}})}, {"playtime", 10}});
  GameScene& scene = enter();
  tapObject("popup_resume_btn1");
  frame(3000);
  EXPECT_EQ(scene.playTime().levelTime, 13);
  // Twenty seconds in one step add one, from 13 to 14; the two seconds played after it make the 16
  // that the suspend stores.
  jump(20000);
  EXPECT_EQ(scene.playTime().levelTime, 14);
  frame(2000);
  platform_->input.dispatchSystem({pf::SystemEventType::Suspend});
  EXPECT_EQ(saved()["playtime"], 16);
  platform_->input.dispatchSystem({pf::SystemEventType::Resume});
  // Five hours add one second again, giving 17, and the four seconds after them give 21.
  jump(5LL * 3600 * 1000);
  frame(4000);
  EXPECT_EQ(scene.playTime().levelTime, 21);
  if (solutionValue(1) == k1) tapObject("cell_2");
  tapObject("cell_2");
  frame(250);
  ASSERT_TRUE(shown("popup_finished"));
  EXPECT_EQ(static_cast<const pf::TextObject*>(find("results_time"))->text(), "00:00:21");
  EXPECT_EQ(platform_->store.load("stats.json").value()["times"]["0001"], "00:00:21");
}

// A kill after the completion wrote the solved grid with its time, before the rest was through.
TEST_F(GameSceneTest, AVisitToASavedGameHoldingTheSolutionCompletesItWithItsTime) {
  platform_->store.save("stats.json", {{"times", nlohmann::json::object()}});
  // The grid is solved, yet the game with its 95 seconds and a step file is still on disk: the
  // state between the completion's first write and its clearing up.
  writeSaved({{"step", solvedExcept({})}, {"playtime", 95}, {"puzzle_step", 2}});
  platform_->store.save(stepFileName(1, 1), {{"step", solvedExcept({{1, kEmpty}})}});
  enter();
  // No tap is needed: the entry finds the grid solved and completes the game instead of offering
  // to resume it. The 95 seconds read 00:01:35.
  frame(250);
  EXPECT_TRUE(shown("popup_finished"));
  EXPECT_FALSE(shown("popup_resume"));
  EXPECT_EQ(static_cast<const pf::TextObject*>(find("results_time"))->text(), "00:01:35");
  EXPECT_EQ(platform_->store.load("stats.json").value()["times"]["0001"], "00:01:35");
  EXPECT_FALSE(saved().is_object());
  EXPECT_TRUE(steps().empty());
}

TEST_F(GameSceneTest, ViewingTheSolvedBoardLocksItAndBackStillLeaves) {
  // No playing time is stored here, and the board is tapped straight away with no resume popup to
  // answer.
  writeSaved({{"step", solvedExcept({{1, kEmpty}})}});
  GameScene& scene = enter();
  if (solutionValue(1) == k1) tapObject("cell_2");
  tapObject("cell_2");
  frame(250);
  tapObject("btn_view_solution");
  frame(250);
  EXPECT_FALSE(shown("popup_finished"));
  EXPECT_TRUE(shown("btn_showsolution_disabled"));
  EXPECT_TRUE(shown("btn_hint_disabled"));
  EXPECT_FLOAT_EQ(find("grid_overlay")->alpha(), 0.1f);
  // The move count is 0 after completion, and a tap on the locked board must leave it there.
  tapObject("cell_3");
  EXPECT_EQ(scene.rules()->puzzleStep(), 0);
  key("menu");
  frame(16);
  EXPECT_EQ(platform_->scenes.currentName(), "scene.menu");
  EXPECT_FALSE(saved().is_object());
}

TEST_F(GameSceneTest, AnUnknownPuzzleGoesBackToTheBrowser) {
  // The database from SetUp holds puzzle 1 alone. The enter helper is no use here, since it would
  // choose that puzzle.
  app_->vars.puzzle_id = 7;
  app_->vars.pzl_boxes = 6;
  platform_->scenes.gotoScene(GameScene::kName);
  frame(0);
  frame(16);
  EXPECT_EQ(platform_->scenes.currentName(), "scene.menu");
  EXPECT_FALSE(app_->vars.puzzle_id.has_value());
}

// A turned screen: the shell follows it as it does in a run.
class GameRebuildTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // The shell works on app_, so the base set-up comes first; the screen listener calls shell_,
    // so it is added last.
    shell_ = std::make_unique<Shell>(*app_);
    screenListener_ = platform_->screen.addListener([this] { shell_->screenChanged(); });
  }
  void TearDown() override {
    // Taken down in reverse: the listener goes first because it calls shell_, and both go before
    // the base's own tear-down.
    screenListener_.reset();
    shell_.reset();
    GameSceneTest::TearDown();
  }
  // The screen turns and settles; the rebuild is done with the frame after the wait.
  GameScene& turn(int width, int height) {
    platform_->screen.resized(width, height);
    frame(pf::ScreenFollower::kSettleMs);
    auto* scene = dynamic_cast<GameScene*>(platform_->scenes.current());
    EXPECT_NE(scene, nullptr);
    // Tests should go on with this reference, as display objects found before the turn are
    // destroyed by it.
    return *scene;
  }
  std::map<std::string, std::string> documentTexts() const {
    std::map<std::string, std::string> texts;
    // Keeps names with contents, so comparing two of these maps shows a document added, removed or
    // changed. One that cannot be read counts as empty.
    for (const std::string& name : documentNames())
      texts[name] = pf::Files::readText(documents(name).string()).value_or("");
    return texts;
  }
  pf::ScrollView* helpScroll() {
    pf::DisplayObject* popup = find("popup_explanation");
    return popup ? firstScrollView(*popup) : nullptr;
  }
  static pf::ScrollView* firstScrollView(pf::DisplayObject& o) {
    // The object itself is tried before its children, so an outer view is found before one nested
    // in it.
    if (auto* view = dynamic_cast<pf::ScrollView*>(&o)) return view;
    if (!o.isGroup()) return nullptr;
    for (const auto& child : static_cast<pf::Group&>(o).children())
      if (auto* view = firstScrollView(*child)) return view;
    return nullptr;
  }

  std::unique_ptr<Shell> shell_;
  pf::Registration screenListener_;
};

TEST_F(GameRebuildTest, ATurnKeepsTheBoardHistoryAndRunningTimeAndWritesNothing) {
  GameScene& before = enter();
  for (int c : {2, 3, 4}) tapObject("cell_" + std::to_string(c));
  // Goes back from step 3 to 2: positions 1 and 2 stay filled, and position 3 is empty with its
  // move left to redo.
  tapObject("btn_prev_step");
  tapObject("btn_check");
  // Stops halfway through the third second. The settling wait must not complete that second, but
  // the wait and the 250 ms after it must; a timer started afresh by the rebuild would be late for
  // the 3 expected below.
  frame(2500);
  const Grid grid = before.rules()->grids().state_user;
  const float cellX = find("cell_2")->bounds().x0;
  // A first entry saves the game at once, so unchanged documents after the turn show that a
  // rebuild does not repeat that.
  const auto files = documentTexts();

  // Set up before the turn, while the old cell still exists to be watched.
  const DestroyWatch oldCell(platform_->stage, find("cell_2"));
  GameScene& after = turn(1000, 600);
  EXPECT_TRUE(oldCell.destroyed()) << "built anew";
  // 1000 pixels at 0.75 pixels to a unit are about 1333.3 units.
  EXPECT_EQ(app_->vars.deviceWidth, 1000.0f / 0.75f);
  EXPECT_NE(find("cell_2")->bounds().x0, cellX) << "laid out for the new screen";
  EXPECT_EQ(after.rules()->grids().state_user, grid);
  EXPECT_EQ(after.rules()->puzzleStep(), 2);
  EXPECT_TRUE(shown("btn_next_step")) << "the undone move can still be redone";
  // The check's marks are still on the two values filled in.
  for (size_t i : {1u, 2u}) EXPECT_TRUE(after.board()->symbol(i).isEffectivelyShown()) << i;
  EXPECT_FALSE(after.board()->symbol(3).isEffectivelyShown());
  EXPECT_EQ(documentTexts(), files);
  EXPECT_TRUE(app_->vars.disableQuit);
  // The second under way when the screen turned ends on time: the timer ran on.
  EXPECT_EQ(after.playTime().levelTime, 2);
  frame(250);
  EXPECT_EQ(after.playTime().levelTime, 3);
  EXPECT_EQ(traced("scene").size(), 1u) << "a rebuild is no new scene";

  // A new move from step 2 becomes step 3 and takes the place of the undone one, so the step
  // numbers stay the same.
  tapObject("cell_7");
  EXPECT_EQ(saved()["puzzle_step"], 3);
  EXPECT_EQ(steps(), (std::vector<int>{3, 2, 1, 0}));
  key("back");
  frame(16);
  EXPECT_EQ(platform_->scenes.currentName(), "scene.menu");
  EXPECT_EQ(saved()["playtime"], 3);
}

TEST_F(GameRebuildTest, OpenPopupsComeBackTheHelpAtItsPlaceAndTheHeldTimeStaysHeld) {
  writeSettings(false);
  enter();
  frame(250);
  ASSERT_TRUE(shown("popup_explanation"));
  ASSERT_NE(helpScroll(), nullptr);
  helpScroll()->scrollToPosition(300, 0);
  frame(16);
  // Read back instead of assumed, as the view decides where it ends up; scrolling down makes
  // scrollY negative.
  const float place = helpScroll()->scrollY();
  ASSERT_LT(place, 0);
  const auto files = documentTexts();

  turn(390, 844);
  EXPECT_TRUE(shown("popup_explanation"));
  EXPECT_FLOAT_EQ(helpScroll()->scrollY(), place);
  EXPECT_EQ(documentTexts(), files) << "the help was read already";
  tapObject("popup_explanation_btn_close");
  frame(250);
  EXPECT_FALSE(shown("popup_explanation"));

  // The reset's question stays, and so does the pause it holds.
  tapObject("btn_reset");
  frame(250);
  GameScene& scene = turn(844, 390);
  EXPECT_TRUE(shown("popup_reset"));
  EXPECT_TRUE(scene.timer().isPaused());
  // The time is compared with this value, not a fixed number, because the settling waits have
  // added to it.
  const long long held = scene.playTime().levelTime;
  frame(3000);
  EXPECT_EQ(scene.playTime().levelTime, held);
  // This answer closes the question and lets the time run on from where it was held.
  tapObject("popup_reset_btn2");
  frame(1000);
  EXPECT_EQ(scene.playTime().levelTime, held + 1);
}

TEST_F(GameRebuildTest, TheResultsStayAfterATurnAndContinueStillLeaves) {
  writeSaved({{"step", solvedExcept({{1, kEmpty}})}, {"playtime", 50}});
  enter();
  tapObject("popup_resume_btn1");
  frame(250);
  if (solutionValue(1) == k1) tapObject("cell_2");
  tapObject("cell_2");
  frame(250);
  ASSERT_TRUE(shown("popup_finished"));
  // The text is noted before the turn, since the rebuilt popup has a new text object that must
  // show the same time.
  const std::string time = static_cast<const pf::TextObject*>(find("results_time"))->text();

  turn(1180, 820);
  EXPECT_TRUE(shown("popup_finished"));
  EXPECT_EQ(static_cast<const pf::TextObject*>(find("results_time"))->text(), time);
  EXPECT_TRUE(app_->vars.gameHadFinished);
  tapObject("btn_continue");
  frame(250);
  frame(16);
  EXPECT_EQ(platform_->scenes.currentName(), "scene.menu");
  EXPECT_FALSE(saved().is_object());
}

}  // namespace
}  // namespace bb::test
