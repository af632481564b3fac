// A solved puzzle: the completion test, the results, the best time and the files removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game_fixture.h"
#include "mod/progress/best_times.h"
#include "platform/files.h"
#include "scratch_dir.h"

namespace bb::test {
namespace {

using Completion = GameFixture;

TEST_F(Completion, TheLastTapSolvesAndCompletionClearsTheGame) {
  putSaved({{"step", solvedExcept({{1, kEmpty}})}, {"used_hints", 2}, {"used_erases", 4}});
  auto game = enter();
  if (solutionValue(1) == k1) game->tap(1);
  EXPECT_TRUE(game->tap(1));
  ASSERT_FALSE(steps().empty());

  const GameResults results = game->complete("00:01:55");

  EXPECT_EQ(results.hints, "2");
  EXPECT_EQ(results.erases, "4");
  EXPECT_FALSE(savedExists());
  EXPECT_TRUE(steps().empty());
  EXPECT_EQ(game->puzzleStep(), 0);
  EXPECT_EQ(bestTimes.recorded, (std::vector<std::pair<int, std::string>>{{kPzl, "00:01:55"}}));
}

// Whatever moment a kill strikes, what is stored is a state before or after the completion
// in what matters: the saved game holds the solved grid and its time first (a visit then
// completes it), the best time is written before anything is deleted, and no step outlives
// the saved game.
TEST_F(Completion, TheBestTimeComesFirstAndTheSavedGameGoesLast) {
  putSaved({{"step", solvedExcept({{1, kEmpty}})}});
  auto game = enter();
  if (solutionValue(1) == k1) game->tap(1);
  game->tap(1);
  game->tap(2);  // more than one step
  const std::vector<int> before = steps();
  ASSERT_GE(before.size(), 3u);
  ChangeLog expected{"write game", "best time"};
  for (auto step = before.rbegin(); step != before.rend(); ++step)
    expected.push_back("remove step " + std::to_string(*step));  // oldest first
  expected.push_back("remove game");
  changes.clear();
  game->complete("00:01:55");
  EXPECT_EQ(changes, expected);
}

// Until the completion writes it with its time, nothing stored holds the solved grid: a kill in
// between leaves the game one move short, never a step that redo turns into a best time.
TEST_F(Completion, TheSolvedGridIsStoredOnlyWithItsTime) {
  putSaved({{"step", solvedExcept({{1, kEmpty}})}, {"playtime", 40}});
  auto game = enter();
  if (solutionValue(1) == k1) game->tap(1);
  ASSERT_TRUE(game->tap(1));
  const Grid solved = sixBySix().state_solution;
  for (const SavedGame& written : savedGame.written) EXPECT_NE(written.step, solved);
  for (int step : steps()) EXPECT_NE(stepGrid(step), solved) << step;

  const int solvedAt = game->puzzleStep();
  const size_t before = savedGame.written.size();
  game->complete("00:01:55");
  ASSERT_EQ(savedGame.written.size(), before + 1);
  const SavedGame& first = savedGame.written.back();
  EXPECT_EQ(first.step, solved);
  EXPECT_EQ(first.playtime, 115);
  EXPECT_EQ(first.puzzle_step, solvedAt);
}

TEST_F(Completion, UndoOrRedoIntoTheSolutionLeavesTheStoresToTheCompletion) {
  const Grid oneShort = solvedExcept({{1, kEmpty}}), solved = sixBySix().state_solution;
  for (const bool redo : {true, false}) {
    SCOPED_TRACE(redo ? "redo" : "undo");
    stepStore.steps.clear();
    putSaved({{"step", oneShort}, {"puzzle_step", 1}});
    putStep(0, redo ? oneShort : solved);
    putStep(1, oneShort);
    if (redo) putStep(2, solved);
    auto game = enter();
    changes.clear();
    EXPECT_TRUE(redo ? game->redo() : game->undo());
    EXPECT_EQ(changes, ChangeLog{});
    EXPECT_EQ(savedGame.game->step, oneShort);
    EXPECT_EQ(savedGame.game->puzzle_step, 1);
  }
}

// A best time that cannot be stored, as on a full disk: the game is kept whole rather than lost,
// also when the player leaves the finished game.
TEST_F(Completion, ABestTimeThatCannotBeStoredKeepsTheGame) {
  putSaved({{"step", solvedExcept({{1, kEmpty}})}});
  auto game = enter();
  if (solutionValue(1) == k1) game->tap(1);
  ASSERT_TRUE(game->tap(1));
  const std::vector<int> before = steps();
  ASSERT_FALSE(before.empty());
  bestTimes.full = true;
  changes.clear();
  game->complete("00:01:55");
  game->deleteSavedGame();
  EXPECT_EQ(changes, ChangeLog{"write game"});  // the solved grid with its time, nothing gone
  EXPECT_TRUE(savedExists());
  EXPECT_EQ(steps(), before);
}

TEST_F(Completion, WithoutTheSavedGameTheResultsShowDashes) {
  putSaved({{"step", solvedExcept({})}});
  auto game = enter();
  EXPECT_TRUE(game->funcCheck());
  game->deleteSavedGame();
  const GameResults results = game->complete("00:00:09");
  EXPECT_EQ(results.hints, "-");
  EXPECT_EQ(results.erases, "-");
}

TEST_F(Completion, ViewingTheSolvedBoardLeavesOnlyLeaving) {
  auto game = enter();
  game->viewSolvedBoard();
  const GameControls& c = game->controls();
  EXPECT_EQ(c.solution, SolutionControl::ShowDisabled);
  EXPECT_TRUE(c.boardLocked);
  EXPECT_FALSE(c.reset || c.undo || c.redo || c.hint || c.check || c.erase || c.explanation);
  EXPECT_FALSE(game->tap(1));
  EXPECT_FALSE(game->showSolution());
  EXPECT_TRUE(steps().empty());
}

TEST_F(Completion, AfterCompletionTheNextVisitIsAFreshGameWithNewAnimals) {
  putSaved({{"step", solvedExcept({})}, {"grid_image1", 6}, {"grid_image2", 7}});
  {
    auto game = enter();
    game->complete("00:00:01");
  }
  auto game = enter();
  EXPECT_EQ(game->grids().state_user, sixBySix().state_puzzle);
  EXPECT_EQ(game->saved().animals, drawn);
}

struct BestTimeCase {
  const char* stored;  // nullptr: none yet
  const char* solved;
  const char* expected;
};

TEST(BestTimes, AreComparedAsTimesAndStoredAsText) {
  const BestTimeCase cases[] = {
      {nullptr, "00:01:55", "00:01:55"},       {"00:02:10", "00:01:55", "00:01:55"},
      {"00:02:10", "00:02:30", "00:02:10"},    {"00:02:10", "00:02:10", "00:02:10"},
      {"100:00:00", "99:59:59", "99:59:59"},   {"99:59:59", "100:00:00", "99:59:59"},
      {"120:00:00", "100:00:01", "100:00:01"}, {"garbled", "00:00:07", "00:00:07"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.solved);
    nlohmann::json stats = {{"times", {{"0001", "00:00:01"}}}, {"other", true}};
    if (c.stored) stats["times"]["0012"] = c.stored;
    recordBestTime(stats, 12, c.solved);
    EXPECT_EQ(stats["times"]["0012"], c.expected);
    EXPECT_EQ(stats["times"]["0001"], "00:00:01");
    EXPECT_EQ(stats["other"], true);
  }
}

// The file is read on entry; only a readable one takes a time, the other times kept.
TEST(BestTimes, TheFileTakesATimeOnlyWhenItWasReadable) {
  struct Case {
    const char* onEntry;  // nullptr: no file
    const char* expected;
  };
  const Case cases[] = {
      {R"({"times": {"0003": "00:05:00"}, "other": 1})",
       R"({"times": {"0003": "00:05:00", "0012": "00:01:55"}, "other": 1})"},
      {R"({"times": {"0012": "00:01:00"}})", R"({"times": {"0012": "00:01:00"}})"},
      {nullptr, nullptr},
      {"[1, 2", "[1, 2"},
      {"[1, 2]", "[1, 2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onEntry ? c.onEntry : "none");
    ::test::ScratchDir dir;
    const pf::Files files{dir.path(), dir.path(), dir.path()};
    const pf::JsonStore store{files};
    if (c.onEntry) dir.write("stats.json", c.onEntry);
    BestTimesFile bestTimes(store);
    EXPECT_TRUE(bestTimes.record(12, "00:01:55")) << "no write failed";
    if (!c.expected) {
      EXPECT_FALSE(pf::Files::exists(files.documentsPath("stats.json")));
      continue;
    }
    std::ifstream in(dir.file("stats.json"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (nlohmann::json::accept(c.expected))
      EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(c.expected));
    else
      EXPECT_EQ(text, c.expected);
  }
}

TEST(BestTimes, AWriteThatFailsIsReported) {
  ::test::ScratchDir dir;
  const pf::Files files{dir.path(), dir.path(), dir.path()};
  const pf::JsonStore store{files};
  dir.write("stats.json", R"({"times": {}})");
  BestTimesFile bestTimes(store);
  // Read on entry, then a directory in its place: no save can replace it.
  std::filesystem::remove(dir.file("stats.json"));
  std::filesystem::create_directory(dir.file("stats.json"));
  EXPECT_FALSE(bestTimes.record(12, "00:01:55"));
}

TEST(BestTimes, AStatsFileWithoutTimesGetsThem) {
  for (auto stats : {nlohmann::json::object(), nlohmann::json{{"times", 3}}}) {
    EXPECT_TRUE(recordBestTime(stats, 7, "00:00:05"));
    EXPECT_EQ(stats, (nlohmann::json{{"times", {{"0007", "00:00:05"}}}}));
  }
  EXPECT_EQ(puzzleKey(12345), "12345");
}

TEST(BestTimes, AreReadByTheirPuzzlesKeyOnlyAsText) {
  const nlohmann::json stats = {
      {"times", {{"0007", "00:00:05"}, {"0012", 5}, {"12345", "01:00:00"}}}};
  EXPECT_EQ(storedBestTime(stats, 7), "00:00:05");
  EXPECT_EQ(storedBestTime(stats, 12345), "01:00:00");
  EXPECT_EQ(storedBestTime(stats, 12), std::nullopt);
  EXPECT_EQ(storedBestTime(stats, 70), std::nullopt);
  EXPECT_EQ(storedBestTime(nlohmann::json{{"times", 3}}, 7), std::nullopt);
  EXPECT_EQ(storedBestTime(nlohmann::json::array(), 7), std::nullopt);
}

}  // namespace
}  // namespace bb::test
