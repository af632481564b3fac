// Loading the saved game on entry: defaults, kept keys, and files that cannot be used.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"

namespace bb::test {
namespace {

using SavedGameEntry = DiskGameFixture;

TEST_F(SavedGameEntry, AFirstVisitWritesAllDefaultsAtOnce) {
  auto game = enter();
  const auto s = saved();
  ASSERT_TRUE(s.is_object());
  // The whole table is compared, so an extra key would fail too. The puzzle step is not among the
  // keys written on a first visit, though the game reports it as 0; 3 and 5 are the animals the
  // fixture drew.
  EXPECT_EQ(s, (nlohmann::json{{"step", sixBySix().state_puzzle},
                               {"playtime", 0},
                               {"finished", 0},
                               {"used_hints", 0},
                               {"used_check", 0},
                               {"used_erases", 0},
                               {"grid_image1", 3},
                               {"grid_image2", 5}}));
  EXPECT_EQ(game->puzzleStep(), 0);
  EXPECT_EQ(game->grids().state_user, sixBySix().state_puzzle);
}

TEST_F(SavedGameEntry, PresentKeysKeepTheirValuesAndMissingOnesAreAdded) {
  Grid grid = sixBySix().state_puzzle;
  grid[1] = k1;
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
  EXPECT_EQ(game->puzzleStep(), 4);
  EXPECT_EQ(game->saved().animals, (AnimalPair{6, 7}));
  const auto s = saved();
  EXPECT_EQ(s["used_check"], 0);
  EXPECT_EQ(s["used_hints"], 2);
  EXPECT_EQ(s["playtime"], 95);
  EXPECT_EQ(s["from_a_later_build"], "kept");
  EXPECT_EQ(s["grid_image1"], 6);
}

TEST_F(SavedGameEntry, AWholeNumberWrittenAsFloatIsANumber) {
  // 95.0 and 2.0 have no fraction and are read as 95 and 2. A value such as 12.7 is refused, as a
  // later test shows.
  putSaved(nlohmann::json::parse(R"({"playtime": 95.0, "grid_image1": 2.0, "grid_image2": 3})"));
  auto game = enter();
  EXPECT_EQ(game->saved().playtime, 95);
  EXPECT_EQ(game->saved().animals, (AnimalPair{2, 3}));
}

TEST_F(SavedGameEntry, AFileThatCannotBeUsedGivesANewGameWithoutItsHistory) {
  const Grid full = sixBySix().state_solution;
  // 35 cells, one too few for the 6 x 6 board.
  Grid shortGrid(full.begin(), full.end() - 1);
  Grid badCode = full;
  badCode[3] = CellCode::Garbled;  // written as no code
  // The first four are not a JSON object: empty, cut off, an array, a string. The last three are
  // objects whose grid cannot be used, and there even the valid playtime of 40 is given up, since
  // it belongs to a game that is lost.
  const std::string cases[] = {
      "",
      "{\"playtime\": 12",
      "[1, 2, 3]",
      "\"text\"",
      nlohmann::json{{"step", shortGrid}, {"playtime", 40}}.dump(),
      nlohmann::json{{"step", badCode}, {"playtime", 40}}.dump(),
      R"({"step": "not a grid", "playtime": 40})",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    put(savedGameName(kPzl), text);
    // Put back in each round, because entry is expected to remove them. Left in place, they would
    // let the new game at step 0 redo into a grid it never had.
    putStep(0, full);
    putStep(3, full);
    auto game = enter();
    EXPECT_EQ(game->grids().state_user, sixBySix().state_puzzle);
    EXPECT_EQ(game->saved().playtime, 0);
    EXPECT_EQ(game->puzzleStep(), 0);
    EXPECT_EQ(saved()["playtime"], 0);
    EXPECT_EQ(saved()["grid_image1"], 3);
    EXPECT_TRUE(steps().empty()) << "no history of another grid";
    EXPECT_FALSE(game->controls().redo);
  }
}

// Unlike an unusable grid, an unusable number costs only itself: the grid, the other fields and
// the step files stay.
TEST_F(SavedGameEntry, AnOddFieldTakesItsDefaultAndTheRestStays) {
  Grid grid = sixBySix().state_puzzle;
  const size_t empty =
      static_cast<size_t>(std::find(grid.begin(), grid.end(), kEmpty) - grid.begin());
  grid[empty] = k1;
  struct Case {
    const char* key;
    nlohmann::json value;
  };
  const Case cases[] = {
      {"playtime", "40"},      {"playtime", -5},     {"playtime", 12.7}, {"used_hints", -3},
      {"used_hints", nullptr}, {"used_erases", "2"}, {"grid_image1", 9}, {"grid_image2", 0},
      {"puzzle_step", -1},     {"puzzle_step", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
    nlohmann::json table = {{"step", grid},     {"puzzle_step", 1}, {"playtime", 95},
                            {"used_hints", 2},  {"used_erases", 4}, {"grid_image1", 5},
                            {"grid_image2", 6}, {"finished", 0}};
    // One field is replaced per round in an otherwise valid table, so any other difference found
    // on disk comes from the handling of that field.
    table[c.key] = c.value;
    putSaved(table);
    // Steps 0 and 1 fit the saved step 1 and its grid, so the history is a valid one that entry
    // has no reason to drop.
    putStep(0, sixBySix().state_puzzle);
    putStep(1, grid);
    auto game = enter();
    EXPECT_EQ(game->grids().state_user, grid) << "the grid stays";
    const nlohmann::json onDisk = saved();
    for (const char* key :
         {"playtime", "used_hints", "used_erases", "grid_image1", "grid_image2", "puzzle_step"}) {
      if (std::string(key) == c.key) continue;
      EXPECT_EQ(onDisk[key], table[key]) << key << " kept";
    }
    // Text, null and 12.7 must all be replaced by a whole number in the file itself, not just in
    // the running game.
    EXPECT_TRUE(onDisk[c.key].is_number_integer()) << "the odd field is written again";
    EXPECT_GE(onDisk[c.key].get<int>(), 0);
    EXPECT_FALSE(steps().empty());
  }
}

TEST_F(SavedGameEntry, ALongerGridGivesItsFirstCells) {
  Grid grid = sixBySix().state_puzzle;
  grid[2] = k0;
  Grid longer = grid;
  // 37 cells, of which the first 36 are used. Too many cells are accepted where too few give a new
  // game.
  longer.push_back(k1);
  putSaved({{"step", longer}});
  auto game = enter();
  EXPECT_EQ(game->grids().state_user, grid);
}

TEST_F(SavedGameEntry, TheTimeIsWrittenOnSuspendAndOnLeave) {
  // Starts from 1 so that the two writes can be told apart: writePlaytime() changes the time and
  // leaves this flag, while writeOnLeave() also sets it to 0.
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
