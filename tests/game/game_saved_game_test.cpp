// Loading the saved game on entry: defaults, kept keys, and files that cannot be used.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace bb::test {
namespace {

using SavedGameEntry = GameFixture;

TEST_F(SavedGameEntry, AFirstVisitWritesAllDefaultsAtOnce) {
  auto game = enter();
  const auto s = saved();
  ASSERT_TRUE(s.is_object());
  EXPECT_EQ(s, (nlohmann::json{{"step", sixBySix().state_puzzle},
                               {"playtime", 0},
                               {"finished", 0},
                               {"used_hints", 0},
                               {"used_check", 0},
                               {"used_erases", 0},
                               {"grid_image1", 3},
                               {"grid_image2", 5}}));
  EXPECT_EQ(puzzle_step, 0);
  EXPECT_EQ(game->grids().state_user, sixBySix().state_puzzle);
}

TEST_F(SavedGameEntry, PresentKeysKeepTheirValuesAndMissingOnesAreAdded) {
  Grid grid = sixBySix().state_puzzle;
  grid[1] = "1";
  putSaved({{"step", grid},
            {"puzzle_step", 4},
            {"playtime", 95},
            {"finished", 0},
            {"used_hints", 2},
            {"used_erases", 1},
            {"grid_image1", 6},
            {"grid_image2", 7},
            {"from_a_later_build", "kept"}});
  auto game = enter();
  EXPECT_EQ(game->grids().state_user, grid);
  EXPECT_EQ(game->cells()[1].picture, Picture::One);
  EXPECT_EQ(puzzle_step, 4);
  EXPECT_EQ(game->saved().animals, (AnimalPair{6, 7}));
  const auto s = saved();
  EXPECT_EQ(s["used_check"], 0);
  EXPECT_EQ(s["used_hints"], 2);
  EXPECT_EQ(s["playtime"], 95);
  EXPECT_EQ(s["from_a_later_build"], "kept");
  EXPECT_EQ(s["grid_image1"], 6);
}

TEST_F(SavedGameEntry, AWholeNumberWrittenAsFloatIsANumber) {
  putSaved(nlohmann::json::parse(R"({"playtime": 95.0, "grid_image1": 2.0, "grid_image2": 3})"));
  auto game = enter();
  EXPECT_EQ(game->saved().playtime, 95);
  EXPECT_EQ(game->saved().animals, (AnimalPair{2, 3}));
}

TEST_F(SavedGameEntry, AFileThatCannotBeUsedGivesANewGameWithDefaults) {
  const Grid full = sixBySix().state_solution;
  Grid shortGrid(full.begin(), full.end() - 1);
  Grid badCode = full;
  badCode[3] = "x";
  const std::string cases[] = {
      "",
      "{\"playtime\": 12",
      "[1, 2, 3]",
      "\"text\"",
      nlohmann::json{{"step", shortGrid}, {"playtime", 40}}.dump(),
      nlohmann::json{{"step", badCode}, {"playtime", 40}}.dump(),
      R"({"step": "not a grid", "playtime": 40})",
      R"({"playtime": "40"})",
      R"({"playtime": -5})",
      R"({"playtime": 4.5})",
      R"({"puzzle_step": -1, "playtime": 40})",
      R"({"puzzle_step": "3", "playtime": 40})",
      R"({"used_hints": null, "playtime": 40})",
      R"({"grid_image1": 9, "playtime": 40})",
      R"({"grid_image2": 0, "playtime": 40})",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    put(savedGameName(kPzl), text);
    puzzle_step = -1;
    auto game = enter();
    EXPECT_EQ(game->grids().state_user, sixBySix().state_puzzle);
    EXPECT_EQ(game->saved().playtime, 0);
    EXPECT_EQ(puzzle_step, 0);
    EXPECT_EQ(saved()["playtime"], 0);
    EXPECT_EQ(saved()["grid_image1"], 3);
  }
}

TEST_F(SavedGameEntry, ALongerGridGivesItsFirstCells) {
  Grid grid = sixBySix().state_puzzle;
  grid[2] = "0";
  Grid longer = grid;
  longer.push_back("1");
  putSaved({{"step", longer}});
  auto game = enter();
  EXPECT_EQ(game->grids().state_user, grid);
}

TEST_F(SavedGameEntry, TheTimeIsWrittenOnSuspendAndOnLeave) {
  putSaved({{"finished", 1}});
  auto game = enter();
  game->writePlaytime(95);
  EXPECT_EQ(saved()["playtime"], 95);
  EXPECT_EQ(saved()["finished"], 1);
  game->writeOnLeave(96);
  EXPECT_EQ(saved()["playtime"], 96);
  EXPECT_EQ(saved()["finished"], 0);
}

}  // namespace
}  // namespace bb::test
