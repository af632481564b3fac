// Taps, undo, redo and start over over the saved game and the step files.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_fixture.h"
#include "platform/files.h"

namespace bb::test {
namespace {

using MoveHistory = GameFixture;

constexpr size_t kA = 1, kB = 2, kC = 3;  // open cells

TEST_F(MoveHistory, FirstTapWritesTheStepBeforeAndAfter) {
  auto game = enter();
  EXPECT_FALSE(game->controls().undo);
  EXPECT_TRUE(steps().empty());
  const Grid before = game->grids().state_user;

  EXPECT_FALSE(game->tap(kA));

  EXPECT_EQ(steps(), (std::vector<int>{1, 0}));
  EXPECT_EQ(stepGrid(0), before);
  EXPECT_EQ(stepGrid(1)[kA], k0);
  EXPECT_EQ(game->puzzleStep(), 1);
  EXPECT_TRUE(game->controls().undo);
  EXPECT_FALSE(game->controls().redo);
  EXPECT_EQ(saved()["puzzle_step"], 1);
  EXPECT_EQ(saved()["step"][kA], k0);
  EXPECT_EQ(saved()["finished"], 0);
}

TEST_F(MoveHistory, ThreeTapsTwoUndosThenRedoToTheTop) {
  auto game = enter();
  game->tap(kA);
  game->tap(kB);
  game->tap(kC);
  game->undo();
  game->undo();

  EXPECT_EQ(steps(), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(game->puzzleStep(), 1);
  EXPECT_TRUE(game->controls().redo);
  EXPECT_TRUE(game->controls().undo);
  EXPECT_EQ(game->grids().state_user[kA], k0);
  EXPECT_EQ(game->grids().state_user[kB], kEmpty);
  EXPECT_EQ(game->cells()[kB].picture, Picture::None);
  EXPECT_EQ(saved()["puzzle_step"], 1);

  game->redo();
  EXPECT_EQ(game->puzzleStep(), 2);
  EXPECT_TRUE(game->controls().redo);
  EXPECT_EQ(game->cells()[kB].picture, Picture::Zero);
  game->redo();
  EXPECT_EQ(game->puzzleStep(), 3);
  EXPECT_FALSE(game->controls().redo);
  EXPECT_EQ(game->grids().state_user[kC], k0);
  EXPECT_EQ(steps().size(), 4u);
}

TEST_F(MoveHistory, TapAfterUndoDropsTheBranchAbove) {
  auto game = enter();
  game->tap(kA);
  game->tap(kB);
  game->tap(kC);
  game->undo();
  game->undo();
  game->tap(kC);
  game->tap(kC);  // kC is now 1

  EXPECT_EQ(steps(), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(stepGrid(2)[kB], kEmpty);
  EXPECT_EQ(stepGrid(2)[kC], k0);
  EXPECT_EQ(stepGrid(3)[kC], k1);
  EXPECT_FALSE(game->controls().redo);
}

TEST_F(MoveHistory, UndoToZeroDisablesUndoAndKeepsStepZero) {
  auto game = enter();
  game->tap(kA);
  game->undo();
  EXPECT_EQ(game->puzzleStep(), 0);
  EXPECT_FALSE(game->controls().undo);
  EXPECT_TRUE(game->controls().redo);
  EXPECT_EQ(steps(), (std::vector<int>{1, 0}));
  EXPECT_EQ(game->grids().state_user[kA], kEmpty);
  EXPECT_FALSE(game->undo());
  EXPECT_EQ(game->puzzleStep(), 0);

  game->redo();
  EXPECT_EQ(game->puzzleStep(), 1);
  EXPECT_EQ(game->grids().state_user[kA], k0);
}

TEST_F(MoveHistory, TappingACellThreeTimesCyclesItBackToEmpty) {
  auto game = enter();
  const CellCode expected[] = {k0, k1, kEmpty};
  const Picture pictures[] = {Picture::Zero, Picture::One, Picture::None};
  for (int k = 0; k < 3; ++k) {
    game->tap(kA);
    EXPECT_EQ(game->grids().state_user[kA], expected[k]);
    EXPECT_EQ(game->cells()[kA].picture, pictures[k]);
  }
  EXPECT_EQ(game->puzzleStep(), 3);
  EXPECT_EQ(steps().size(), 4u);
}

TEST_F(MoveHistory, GivenCellsTakeNoTap) {
  auto game = enter();
  EXPECT_FALSE(game->isTappable(0));
  game->tap(0);
  EXPECT_EQ(game->grids().state_user[0], givenCode(0));
  EXPECT_TRUE(steps().empty());
  EXPECT_EQ(game->puzzleStep(), 0);
}

struct EntryCase {
  int savedStep;
  std::vector<int> files;
  bool undo, redo;
};

TEST_F(MoveHistory, EntryEnablesUndoAndRedoAsTheFilesAllow) {
  const EntryCase cases[] = {
      {2, {0, 1, 2, 3, 4}, true, true},
      {4, {0, 1, 2, 3, 4}, true, false},
      {0, {0, 1}, false, true},
      {3, {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.savedStep);
    stepStore.steps.clear();
    putSaved({{"puzzle_step", c.savedStep}});
    for (int s : c.files) putStep(s, sixBySix().state_puzzle);
    auto game = enter();
    EXPECT_EQ(game->puzzleStep(), c.savedStep);
    EXPECT_EQ(game->controls().undo, c.undo);
    EXPECT_EQ(game->controls().redo, c.redo);
  }
}

TEST_F(MoveHistory, StepsOfAThousandAndMoreAreReadAndDroppedByAllTheirDigits) {
  Grid at999 = sixBySix().state_puzzle, at1000 = at999, at100 = at999;
  at999[kA] = k1;
  at1000[kA] = k1;
  at1000[kB] = k0;
  at100[kC] = k1;
  putSaved({{"puzzle_step", 1000}, {"step", at1000}});
  putStep(0, sixBySix().state_puzzle);
  putStep(100, at100);
  putStep(999, at999);
  putStep(1000, at1000);
  auto game = enter();
  EXPECT_TRUE(game->controls().undo);
  EXPECT_FALSE(game->controls().redo);

  game->undo();
  EXPECT_EQ(game->puzzleStep(), 999);
  EXPECT_EQ(game->grids().state_user, at999);
  EXPECT_TRUE(game->controls().redo);
  game->redo();
  EXPECT_EQ(game->puzzleStep(), 1000);
  EXPECT_EQ(game->grids().state_user, at1000);
  EXPECT_FALSE(game->controls().redo);

  game->undo();
  game->undo();  // step 998 has no file: the grid stays that of 999
  EXPECT_EQ(game->puzzleStep(), 998);
  game->tap(kC);  // step 999 again: the old 999 and 1000 are dropped, 100 is not
  EXPECT_EQ(steps(), (std::vector<int>{999, 998, 100, 0}));
  EXPECT_EQ(stepGrid(998), at999);
  EXPECT_EQ(stepGrid(999)[kC], k0);
  EXPECT_EQ(stepGrid(999)[kB], kEmpty);
  EXPECT_EQ(stepGrid(100), at100);

  game->startOver();
  EXPECT_TRUE(steps().empty());
}

TEST_F(MoveHistory, AStepThatCannotBeReadLeavesTheGridAsItIs) {
  Grid current = sixBySix().state_puzzle;
  current[kA] = k1;
  putSaved({{"puzzle_step", 2}, {"step", current}});
  putStep(0, sixBySix().state_puzzle);
  stepStore.steps[1] = std::nullopt;
  putStep(2, current);
  stepStore.steps[3] = std::nullopt;
  auto game = enter();
  EXPECT_TRUE(game->controls().redo);

  game->redo();  // step 3 unusable: nothing changes but undo, and redo ends there
  EXPECT_EQ(game->puzzleStep(), 2);
  EXPECT_EQ(game->grids().state_user, current);
  EXPECT_TRUE(game->controls().undo);
  EXPECT_FALSE(game->controls().redo);

  game->undo();  // step 1 unusable: the step goes down, the grid stays
  EXPECT_EQ(game->puzzleStep(), 1);
  EXPECT_EQ(game->grids().state_user, current);
  EXPECT_EQ(saved()["puzzle_step"], 1);
}

TEST_F(MoveHistory, StartOverEmptiesTheBoardAndDropsTheHistory) {
  auto game = enter();
  game->tap(kA);
  game->tap(kB);
  game->check();
  game->startOver();

  EXPECT_EQ(game->grids().state_user, sixBySix().state_puzzle);
  for (size_t i = 0; i < 36; ++i) {
    if (isGivenCell(i)) continue;
    EXPECT_EQ(game->cells()[i], CellState{}) << i;
  }
  EXPECT_TRUE(steps().empty());
  EXPECT_EQ(game->puzzleStep(), 0);
  EXPECT_FALSE(game->controls().undo);
  EXPECT_FALSE(game->controls().redo);
  const auto s = saved();
  EXPECT_EQ(s["puzzle_step"], 0);
  EXPECT_EQ(s["playtime"], 0);
  EXPECT_EQ(s["used_hints"], 0);
  EXPECT_EQ(s["grid_image1"], 3);
  EXPECT_EQ(s["grid_image2"], 5);
  EXPECT_EQ(s["step"].get<Grid>(), sixBySix().state_puzzle);
}

// The order of the writes is what a kill at any moment leaves behind: every prefix of it must
// be a game whose saved grid and steps agree.
TEST_F(MoveHistory, WritesComeInAnOrderThatAKillCannotBreak) {
  auto game = enter();
  game->tap(kA);
  game->tap(kB);
  game->tap(kC);
  game->tap(kA);
  game->undo();
  game->undo();
  game->undo();  // at step 1, with steps 2 to 4 above to redo
  changes.clear();

  // A move: the branch above goes, the new step is written, then the saved game. Step 1 on
  // disk already holds the grid the move starts from, so it is not written again.
  game->tap(kC);
  EXPECT_EQ(changes, (ChangeLog{"remove step 4", "remove step 3", "write step 2", "write game"}));
  changes.clear();

  game->startOver();  // the oldest steps go first, the new game comes last
  EXPECT_EQ(changes, (ChangeLog{"remove step 0", "remove step 1", "remove step 2", "write game"}));
}

}  // namespace
}  // namespace bb::test
