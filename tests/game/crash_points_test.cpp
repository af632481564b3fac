// Every action of a game and the game reset, cut short after each of its file changes in turn:
// a fresh app on what is left finds whole files and the state from before or after the action.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "backends/headless/dump.h"
#include "game/play_time.h"
#include "game_fixture.h"
#include "linked_files.h"
#include "mod/progress/progress_files.h"
#include "mod/progress/saved_game_file.h"
#include "scene/game/game_scene.h"
#include "start_up.h"
#include "test_platform.h"
#include "ui_fixture.h"

namespace bb::test {
namespace {

// What a player does, one move per entry: "open 1" (puzzle 1), "tap 7" (cell_7), "undo",
// "redo", "hint", "erase", "start over", "leave", "relaunch", "reset popup", "confirm reset".
using Moves = std::vector<std::string>;

struct Action {
  const char* name;
  Moves prepare;             // plays the state before the action, then the app ends
  Moves approach;            // in a new run, up to the action
  Moves act;                 // the action, its file changes cut short
  std::vector<int> puzzles;  // the puzzles whose state it may change
  int solves;                // the puzzle it completes, or 0
  // The files of several puzzles and the best times cannot change in one rename: each part
  // of the state on its own is from before or after.
  bool perPart;
};

// Both puzzles have the six by six solution; puzzle 2 gives all but its last row, so that it
// solves in a few moves.
bool isGiven(int pzlId, size_t i) { return isGivenCell(i) || (pzlId == 2 && i < 30); }

// The taps that take every open cell of a puzzle from empty to its solution: one for the
// first picture, two for the second.
Moves solveTaps(int pzlId, int except = 0) {
  Moves taps;
  for (int cell = 1; cell <= 36; ++cell) {
    if (isGiven(pzlId, cell - 1)) continue;
    if (cell == except) continue;
    const int count = solutionValue(cell - 1) == k0 ? 1 : 2;
    for (int t = 0; t < count; ++t) taps.push_back("tap " + std::to_string(cell));
  }
  return taps;
}
Moves join(std::initializer_list<Moves> parts) {
  Moves all;
  for (const Moves& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Cell 34 of puzzle 2 is the last open one left empty; its solution is the first picture, one
// tap. Cell 33 wants the second: one tap makes it wrong.
constexpr int kLastCell = 34;

const std::vector<Action>& actions() {
  // Cell 2's solution is the second picture: one tap makes it wrong.
  static const std::vector<Action> table = {
      {"tap a cell over a redo branch",
       {"open 1", "tap 2", "tap 3", "tap 4", "undo", "undo"},
       {"open 1"},
       {"tap 7"},
       {1},
       0,
       false},
      {"undo", {"open 1", "tap 2", "tap 3", "tap 3"}, {"open 1"}, {"undo"}, {1}, 0, false},
      {"redo",
       {"open 1", "tap 2", "tap 3", "tap 4", "undo", "undo"},
       {"open 1"},
       {"redo"},
       {1},
       0,
       false},
      {"hint", {"open 1", "tap 2", "tap 3", "undo"}, {"open 1"}, {"hint"}, {1}, 0, false},
      {"erase errors",
       {"open 1", "tap 2", "tap 3", "tap 4", "tap 4", "undo"},
       {"open 1"},
       {"erase"},
       {1},
       0,
       false},
      {"start over",
       {"open 1", "tap 2", "tap 3", "hint", "tap 4", "undo"},
       {"open 1"},
       {"start over"},
       {1},
       0,
       false},
      {"solve",
       join({{"open 2", "tap 33", "erase"}, solveTaps(2, kLastCell)}),
       {"open 2"},
       {"tap " + std::to_string(kLastCell)},
       {2},
       2,
       false},
      {"game reset",
       join({{"open 2"}, solveTaps(2), {"relaunch", "open 1", "tap 2", "tap 3", "undo", "leave"}}),
       {"reset popup"},
       {"confirm reset"},
       {1, 2},
       0,
       true},
  };
  return table;
}

// What a fresh app shows of the stored files: the parts of the state, and every grid that
// undo and redo reach in each puzzle.
struct Observed {
  nlohmann::json state;
  std::map<int, std::set<Grid>> reached;
};

std::string gridText(const Grid& grid) {
  std::string text;
  for (const CellCode c : grid) text += c == CellCode::Empty ? "." : cellCodeText(c);
  return text;
}

class CrashPoints : public UiFixture {
 protected:
  static constexpr uint64_t kSeed = 20240611;
  static constexpr int kPuzzles[] = {1, 2};

  void SetUp() override {
    options_ = makeOptions();
    nlohmann::json db = nlohmann::json::array();
    for (int id : kPuzzles) {
      std::string puzzle, solution;
      for (size_t i = 0; i < 36; ++i) {
        if (i) puzzle += ",", solution += ",";
        puzzle += cellCodeText(isGiven(id, i) ? givenCode(i) : kEmpty);
        solution += cellCodeText(isGiven(id, i) ? givenCode(i) : solutionValue(i));
      }
      db.push_back({{"pzl_id", std::to_string(id)},
                    {"difficulty", "1"},
                    {"boxes", "6"},
                    {"grid_puzzle", puzzle},
                    {"grid_solution", solution}});
    }
    fs::create_directories(dir_ / "resources/data");
    writeResource("data/puzzles.json", db.dump());
  }
  void TearDown() override {
    pf::Files::setCrashPoint(nullptr);
    UiFixture::TearDown();
  }

  fs::path documents() const { return dir_ / "documents"; }
  fs::path templateDir() const { return dir_ / "before"; }

  void copyDir(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    ::test::copyFolder(from, to);
  }

  // Start-up as the shell runs it, up to the browser's first frame.
  void launch() {
    start(pf::makeTestPlatform(options_));
    startUp(*app_, kSeed, pf::ContentArea::forScreen(480, 800));
    platform_->scenes.gotoScene("scene.menu");
    stepBy(16);
  }
  // The process ends where it is: nothing it would still write reaches the disk.
  void die() {
    pf::Files::setCrashPoint([] { return false; });
    app_.reset();
    platform_.reset();
    pf::Files::setCrashPoint(nullptr);
  }

  void stepBy(long long ms) { stepTo(platform_->clock.nowMs() + ms); }
  bool shown(const std::string& id) { return pf::findVisible(platform_->stage, id) != nullptr; }
  void tapId(const std::string& id) {
    pf::DisplayObject* o = pf::findVisible(platform_->stage, id);
    ASSERT_NE(o, nullptr) << "nothing visible with id " << id;
    const pf::Point c = o->bounds().centre();
    touch(pf::TouchPhase::Began, c.x, c.y);
    touch(pf::TouchPhase::Ended, c.x, c.y);
  }
  const GameRules& rules() {
    auto* scene = dynamic_cast<GameScene*>(platform_->scenes.find(GameScene::kName));
    if (!scene || !scene->rules()) throw std::runtime_error("no game is open");
    return *scene->rules();
  }

  bool finished() { return app_->vars.gameHadFinished; }
  // Leaves the game as the back key does, whatever popup is open.
  void back() {
    platform_->input.dispatchKey({"back", pf::KeyPhase::Down});
    platform_->input.dispatchKey({"back", pf::KeyPhase::Up});
    stepBy(16);
  }

  void open(int id) {
    app_->vars.puzzle_id = id;
    app_->vars.pzl_boxes = 6;
    platform_->scenes.gotoScene(GameScene::kName);
    stepBy(16);
    stepBy(16);
    ASSERT_EQ(platform_->scenes.currentName(), GameScene::kName);
    if (shown("popup_resume")) {
      stepBy(250);
      tapId("popup_resume_btn1");
    }
  }

  void play(const Moves& moves) {
    for (const std::string& move : moves) {
      SCOPED_TRACE(move);
      std::istringstream words(move);
      std::string verb;
      int number = 0;
      words >> verb >> number;
      if (verb == "open") {
        open(number);
      } else if (verb == "tap") {
        tapId("cell_" + std::to_string(number));
      } else if (move == "undo") {
        tapId("btn_prev_step");
      } else if (move == "redo") {
        tapId("btn_next_step");
      } else if (move == "hint") {
        tapId("btn_hint");
      } else if (move == "erase") {
        tapId("btn_eraseerrors");
      } else if (move == "start over") {
        tapId("btn_reset");
        stepBy(250);
        tapId("popup_reset_btn1");
      } else if (move == "leave") {
        tapId("btn_menu");
        stepBy(16);
      } else if (move == "relaunch") {
        die();
        launch();
      } else if (move == "reset popup") {
        stepBy(16);
        tapId("btn_settings");
        stepBy(250);
        tapId("popup_settings_btn_resetgame");
        stepBy(250);
      } else if (move == "confirm reset") {
        tapId("popup_reset_btn1");
      } else {
        FAIL() << "no such move";
      }
      if (testing::Test::HasFatalFailure()) return;
    }
  }

  // Every stored file whole and of its shape, and the files of a puzzle agreeing.
  void checkFiles(const Action& action) {
    SavedGame defaults;
    defaults.step = sixBySix().state_puzzle;
    std::set<int> withSteps, withGame;
    for (const std::string& name : pf::Files::listDirectory(documents().string())) {
      SCOPED_TRACE(name);
      if (name.rfind(".save-", 0) == 0) continue;  // a save cut short; start-up removes it
      const auto table = pf::JsonStore::loadFile((documents() / name).string());
      ASSERT_TRUE(table && table->is_object()) << "unreadable";
      if (name == "settings.json") continue;
      if (name == "stats.json" || name.rfind("analytics_", 0) == 0 ||
          name.rfind("device_", 0) == 0) {
        ASSERT_TRUE(table->contains("times") && (*table)["times"].is_object());
        if (name != "stats.json") continue;
        for (const auto& [key, time] : (*table)["times"].items())
          EXPECT_TRUE(time.is_string() && timeTextSeconds(time.get<std::string>())) << key;
        continue;
      }
      bool known = false;
      for (int id : kPuzzles) {
        if (name == savedGameName(id)) {
          bool defaulted = true;
          EXPECT_TRUE(parseSavedGame(*table, defaults, &defaulted)) << "not a saved game";
          EXPECT_FALSE(defaulted) << "a saved game without all its fields";
          withGame.insert(id);
          known = true;
        } else if (stepNumberOf(name, id) >= 0) {
          EXPECT_TRUE(table->contains("step") && parseGrid((*table)["step"], 36)) << "no step";
          withSteps.insert(id);
          known = true;
        }
      }
      EXPECT_TRUE(known) << "a file of nobody's";
    }
    for (int id : withSteps) EXPECT_TRUE(withGame.count(id)) << "steps without a saved game";
    if (action.solves != 0) {
      const auto stats = pf::JsonStore::loadFile((documents() / "stats.json").string());
      const bool bestTime = stats && stats->contains("times") && (*stats)["times"].is_object() &&
                            (*stats)["times"].contains(puzzleKey(action.solves));
      EXPECT_TRUE(withGame.count(action.solves) || bestTime) << "the solved game is lost whole";
    }
  }

  // Back to the first step, then forward to the last, noting every grid on the way; a solved
  // one ends the walk, as it would complete the game a second time.
  void walk(std::set<Grid>& reached) {
    reached.insert(rules().grids().state_user);
    for (const char* button : {"btn_prev_step", "btn_next_step"}) {
      for (int taps = 0;
           shown(button) && rules().grids().state_user != rules().grids().state_solution; ++taps) {
        ASSERT_LT(taps, 100) << button << " never ends";
        tapId(button);
        reached.insert(rules().grids().state_user);
      }
    }
  }

  // Starts a fresh app on the documents and reads what it shows.
  Observed observe(const std::vector<int>& puzzles) {
    Observed seen;
    launch();
    for (const std::string& name : pf::Files::listDirectory(documents().string()))
      EXPECT_NE(name.rfind(".save-", 0), 0u) << name << " outlived start-up";
    seen.state["last"] = {app_->vars.isLastDifficulty, app_->vars.isLastPuzzle};
    for (int id : puzzles) {
      open(id);
      if (finished()) {
        // The visit completed a game that a kill had left solved; the next one is new.
        back();
        open(id);
      }
      if (testing::Test::HasFatalFailure()) return seen;
      const SavedGame& saved = rules().saved();
      seen.state["game" + std::to_string(id)] = {{"grid", gridText(rules().grids().state_user)},
                                                 {"step", rules().puzzleStep()},
                                                 {"hints", saved.used_hints},
                                                 {"check", saved.used_check},
                                                 {"erases", saved.used_erases},
                                                 {"playtime", saved.playtime},
                                                 {"finished", saved.finished}};
      walk(seen.reached[id]);
      back();
    }
    const auto stats = platform_->store.load("stats.json");
    seen.state["times"] = stats ? stats->value("times", nlohmann::json()) : nlohmann::json();
    die();
    return seen;
  }

  // The action run once to its end, then cut short after each of its changes in turn.
  void crashThrough(const Action& action) {
    fs::remove_all(documents());
    fs::create_directories(documents());
    std::ofstream(documents() / "settings.json") << R"({"isReadexplanation": true})";
    launch();
    play(action.prepare);
    die();
    if (testing::Test::HasFatalFailure()) return;
    copyDir(documents(), templateDir());
    const Observed before = observe(action.puzzles);

    int changes = 0;
    copyDir(templateDir(), documents());
    launch();
    play(action.approach);
    pf::Files::setCrashPoint([&changes] {
      ++changes;
      return true;
    });
    play(action.act);
    die();
    checkFiles(action);
    const Observed after = observe(action.puzzles);
    ASSERT_GT(changes, 0) << "the action changes no file";
    EXPECT_NE(before.state, after.state) << "the action changes nothing";

    for (int k = 0; k < changes; ++k) {
      SCOPED_TRACE("cut short after " + std::to_string(k) + " of " + std::to_string(changes) +
                   " changes");
      copyDir(templateDir(), documents());
      launch();
      play(action.approach);
      int allowed = k;
      pf::Files::setCrashPoint([&allowed] { return allowed-- > 0; });
      play(action.act);
      die();
      checkFiles(action);
      const Observed now = observe(action.puzzles);
      if (testing::Test::HasFatalFailure()) return;
      if (action.perPart) {
        for (const auto& [part, value] : now.state.items())
          EXPECT_TRUE(value == before.state[part] || value == after.state[part])
              << part << ": " << value << "\nbefore: " << before.state[part]
              << "\nafter: " << after.state[part];
      } else {
        EXPECT_TRUE(now.state == before.state || now.state == after.state)
            << now.state << "\nbefore: " << before.state << "\nafter: " << after.state;
      }
      // A game as it was may still redo into the action (its step can be on disk before the
      // saved game points at it); a game as it is after the action has that one's history
      // only, nothing of the history the action replaced.
      const bool isAfter = !action.perPart && now.state == after.state;
      for (const auto& [id, grids] : now.reached) {
        for (const Grid& grid : grids) {
          EXPECT_TRUE(after.reached.at(id).count(grid) ||
                      (!isAfter && before.reached.at(id).count(grid)))
              << "puzzle " << id << (isAfter ? " after" : " before") << " the action undoes or "
              << "redoes into " << gridText(grid) << ", which it did not hold then";
        }
      }
    }
  }

  pf::Options options_;
};

TEST_F(CrashPoints, EachActionCutShortAfterAnyChangeLeavesTheStateBeforeOrAfterIt) {
  for (const Action& action : actions()) {
    SCOPED_TRACE(action.name);
    crashThrough(action);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace bb::test
