// A solved puzzle: the completion test, the results, the best time and the files removed.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_fixture.h"
#include "platform/files.h"
#include "mod/progress/best_times.h"

namespace bb::test {
namespace {

using Completion = GameFixture;

TEST_F(Completion, TheLastTapSolvesAndCompletionClearsTheFiles) {
  putSaved({{"step", solvedExcept({{1, " "}})}, {"used_hints", 2}, {"used_erases", 4}});
  auto game = enter();
  if (solutionValue(1) == "1") game->tap(1);
  EXPECT_TRUE(game->tap(1));
  ASSERT_FALSE(steps().empty());
  std::optional<nlohmann::json> stats = nlohmann::json{{"times", {{"0003", "00:05:00"}}}};

  const GameResults results = game->complete("00:01:55", stats);

  EXPECT_EQ(results.hints, "2");
  EXPECT_EQ(results.erases, "4");
  EXPECT_FALSE(savedExists());
  EXPECT_TRUE(steps().empty());
  EXPECT_EQ(puzzle_step, 0);
  const auto onDisk = store.load("stats.json");
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(*onDisk, (nlohmann::json{{"times", {{"0003", "00:05:00"}, {"0012", "00:01:55"}}}}));
}

// Whatever moment a kill strikes, the files on disk are a state before or after the completion
// in what matters: the best time is written before anything is deleted, and no step file
// outlives the saved game.
TEST_F(Completion, TheBestTimeComesFirstAndTheSavedGameGoesLast) {
  putSaved({{"step", solvedExcept({{1, " "}})}});
  auto game = enter();
  if (solutionValue(1) == "1") game->tap(1);
  game->tap(1);
  game->tap(2);  // more than one step file
  ASSERT_GE(steps().size(), 2u);
  std::vector<std::string> changes;
  pf::Files::setChangeListener([&](const std::string& path) {
    changes.push_back(std::filesystem::path(path).filename().string());
  });
  std::optional<nlohmann::json> stats = nlohmann::json{{"times", nlohmann::json::object()}};
  game->complete("00:01:55", stats);
  pf::Files::setChangeListener({});
  ASSERT_GE(changes.size(), 3u);
  EXPECT_EQ(changes.front(), "stats.json");
  EXPECT_EQ(changes.back(), "game0012.json");
  for (size_t i = 1; i + 1 < changes.size(); ++i)
    EXPECT_TRUE(changes[i].rfind("game0012_", 0) == 0) << changes[i];
}

TEST_F(Completion, WithoutSavedGameOrStatsTheResultsShowDashesAndNoTimeIsStored) {
  putSaved({{"step", solvedExcept({})}});
  auto game = enter();
  EXPECT_TRUE(game->funcCheck());
  game->deleteSavedGame();
  std::optional<nlohmann::json> stats;
  const GameResults results = game->complete("00:00:09", stats);
  EXPECT_EQ(results.hints, "-");
  EXPECT_EQ(results.erases, "-");
  EXPECT_FALSE(pf::Files::exists(files.documentsPath("stats.json")));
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
    std::optional<nlohmann::json> stats;
    game->complete("00:00:01", stats);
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

TEST(BestTimes, AStatsFileWithoutTimesGetsThem) {
  for (auto stats : {nlohmann::json::object(), nlohmann::json{{"times", 3}}}) {
    EXPECT_TRUE(recordBestTime(stats, 7, "00:00:05"));
    EXPECT_EQ(stats, (nlohmann::json{{"times", {{"0007", "00:00:05"}}}}));
  }
  EXPECT_EQ(bestTimeKey(12345), "12345");
}

}  // namespace
}  // namespace bb::test
