// Hint, check, erase errors, show and hide the solution, and when each can be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "game_fixture.h"

namespace bb::test {
namespace {

using PlayAids = GameFixture;

// Given cells hold Given0 or Given1 and not kEmpty, so this counts just the open cells still to be
// filled: 28 in the untouched puzzle, 0 once the grid is full, whether its values are right or
// wrong.
size_t emptyCount(const GameRules& g) {
  const Grid& u = g.grids().state_user;
  return static_cast<size_t>(std::count(u.begin(), u.end(), kEmpty));
}

// Drawn among the empty cells only, every hint fills one: the last one solves the puzzle, one of
// two leaves the other and disables the hint, and each of two is drawn about as often.
TEST_F(PlayAids, EveryHintFillsAnEmptyCell) {
  // The seeds run from 1 to 200 for each set of open cells, so the draws differ between rounds but
  // repeat from run to run.
  constexpr int kHints = 200;
  for (const std::vector<size_t>& open : {std::vector<size_t>{7}, std::vector<size_t>{1, 2}}) {
    std::map<size_t, int> drawnCells;
    for (int seed = 1; seed <= kHints; ++seed) {
      SCOPED_TRACE(::testing::Message() << open.size() << " empty, seed " << seed);
      // The rules get the fixture's generator in enter(), so the seed has to be set before that
      // for this round's draw to depend on it.
      random.setSeed(static_cast<uint64_t>(seed));
      std::vector<std::pair<size_t, CellCode>> emptied;
      for (size_t i : open) emptied.emplace_back(i, kEmpty);
      putSaved({{"step", solvedExcept(emptied)}});
      // The saved game starts again at step 0, so steps left from the round before would look like
      // undone moves that can be redone.
      stepStore.steps.clear();
      auto game = enter();
      ASSERT_TRUE(game->controls().hint);

      const bool solved = game->hint();

      ASSERT_EQ(emptyCount(*game), open.size() - 1);
      // The count above shows that exactly one of the emptied cells was filled, so the first cell
      // found here is the hinted one.
      const auto filled = std::find_if(open.begin(), open.end(), [&](size_t i) {
        return game->grids().state_user[i] != kEmpty;
      });
      ASSERT_NE(filled, open.end());
      EXPECT_EQ(game->grids().state_user[*filled], solutionValue(*filled));
      EXPECT_EQ(game->cells()[*filled].picture, pictureOf(solutionValue(*filled)));
      EXPECT_EQ(game->cells()[*filled].mark, Mark::Hinted);
      EXPECT_EQ(game->saved().used_hints, 1);
      EXPECT_EQ(game->puzzleStep(), 1);
      EXPECT_EQ(solved, open.size() == 1);
      // With cells 1 and 2 open, one is still empty and the game goes on, so its step and saved
      // counter can be compared. A hint on the lone cell 7 ends the puzzle, and these checks do
      // not apply.
      if (!solved) {
        EXPECT_FALSE(game->controls().hint);
        EXPECT_EQ(stepGrid(1), game->grids().state_user);
        EXPECT_EQ(saved()["used_hints"], 1);
      }
      ++drawnCells[*filled];
    }
    // The bound is half the even share. For two open cells it is 200 / 2 / 2 = 50 where about 100
    // draws are expected; for one it is 100, and that cell is drawn all 200 times.
    for (size_t i : open) EXPECT_GT(drawnCells[i], kHints / static_cast<int>(open.size()) / 2) << i;
  }
}

TEST_F(PlayAids, AHintOnAFullGridChangesNothing) {
  // The solution of cell 1 is 1, so it is set to 0 here: the grid is full but not solved, and no
  // cell is left to draw.
  putSaved({{"step", solvedExcept({{1, opposite(1)}})}});
  auto game = enter();
  ASSERT_TRUE(game->controls().hint);
  game->check();
  const Grid before = game->grids().state_user;
  const std::vector<CellState> cellsBefore = game->cells();
  // Cleared after entry and check, so that the log compared below can hold only what the hint
  // writes.
  changes.clear();

  EXPECT_FALSE(game->hint());

  EXPECT_EQ(game->grids().state_user, before);
  EXPECT_EQ(game->cells(), cellsBefore);  // the check's marks stay
  EXPECT_EQ(changes, ChangeLog{});
  EXPECT_TRUE(steps().empty());
  EXPECT_EQ(game->puzzleStep(), 0);
  EXPECT_EQ(game->saved().used_hints, 0);
  EXPECT_EQ(saved()["used_hints"], 0);
}

// A hint is a move like a tap. Three taps and two undos leave the game at step 1 with steps 2 and
// 3 above; the hint drops both and writes its own step 2.
TEST_F(PlayAids, AHintAfterUndoDropsTheUndoneSteps) {
  auto game = enter();
  game->tap(1);
  game->tap(2);
  game->tap(3);
  game->undo();
  game->undo();
  game->hint();
  EXPECT_EQ(game->puzzleStep(), 2);
  EXPECT_EQ(steps(), (std::vector<int>{2, 1, 0}));
  EXPECT_FALSE(game->controls().redo);
  EXPECT_TRUE(game->controls().undo);
}

TEST_F(PlayAids, CheckMarksFilledCellsUntilTheNextChange) {
  // Cell 1 is wrong and stays so, which keeps the later tap on cell 2 from solving the puzzle.
  putSaved({{"step", solvedExcept({{1, opposite(1)}, {2, kEmpty}})}});
  auto game = enter();
  game->check();
  EXPECT_EQ(game->cells()[1].mark, Mark::Wrong);
  EXPECT_EQ(game->cells()[2].mark, Mark::Neutral);  // empty
  EXPECT_EQ(game->cells()[3].mark, Mark::Correct);
  EXPECT_EQ(game->cells()[0].mark, Mark::Neutral);  // given
  // A check leaves the saved used_check at 0 and writes no step, so it is not something to undo.
  EXPECT_EQ(saved()["used_check"], 0);
  EXPECT_TRUE(steps().empty());

  // The tap changes cell 2 alone, yet the marks of all cells must go, since they judged the grid
  // as it was before.
  game->tap(2);
  for (const auto& cell : game->cells()) EXPECT_EQ(cell.mark, Mark::Neutral);
}

TEST_F(PlayAids, ACheckAfterAHintMarksTheHintedCellGreen) {
  // Three empty cells, so that two remain after the hint and the puzzle is still unsolved when it
  // is checked.
  putSaved({{"step", solvedExcept({{1, kEmpty}, {2, kEmpty}, {3, kEmpty}})}});
  auto game = enter();
  game->hint();
  // The iterator points into the vector that cells() refers to and is read again after check(), so
  // it relies on check() changing the marks in place without replacing the cells.
  const auto hinted = std::find_if(game->cells().begin(), game->cells().end(),
                                   [](const CellState& c) { return c.mark == Mark::Hinted; });
  ASSERT_NE(hinted, game->cells().end());
  game->check();
  EXPECT_EQ(hinted->mark, Mark::Correct);
}

TEST_F(PlayAids, EraseErrorsEmptiesWrongCellsInTheCurrentStep) {
  const Grid start =
      solvedExcept({{1, opposite(1)}, {2, opposite(2)}, {3, opposite(3)}, {4, kEmpty}});
  putSaved({{"step", start}});
  // The first tap on an empty cell gives 0, so cell 4 is right after one tap and wrong after two.
  // The test needs it right at step 1, where the eraser must spare it.
  ASSERT_EQ(solutionValue(4), k0);
  auto game = enter();
  game->tap(4);  // step 1
  game->tap(4);  // step 2
  game->undo();  // step 1, step 2 on file for redo
  game->check();

  // False because the puzzle is not solved: the three wrong cells are now empty.
  EXPECT_FALSE(game->eraseErrors());

  for (size_t i : {1u, 2u, 3u}) {
    EXPECT_EQ(game->grids().state_user[i], kEmpty) << i;
    EXPECT_EQ(game->cells()[i].picture, Picture::None) << i;
  }
  EXPECT_EQ(game->grids().state_user[4], k0);  // right after one tap
  EXPECT_EQ(game->grids().state_user[6], solutionValue(6));
  EXPECT_EQ(game->grids().state_user[0], givenCode(0));
  for (const auto& cell : game->cells()) EXPECT_EQ(cell.mark, Mark::Neutral);
  EXPECT_EQ(saved()["used_erases"], 3);
  EXPECT_EQ(saved()["step"].get<Grid>(), game->grids().state_user);
  EXPECT_EQ(game->puzzleStep(), 1);
  // Erasing makes no new step. It rewrites step 1 with the erased grid and drops step 2, which was
  // built on the values now gone.
  EXPECT_EQ(steps(), (std::vector<int>{1, 0}));
  EXPECT_EQ(stepGrid(1), game->grids().state_user);
  EXPECT_FALSE(game->controls().redo);
  EXPECT_TRUE(game->controls().undo);

  // Step 0 was written by the first tap and the eraser leaves it alone, so it still holds the
  // three wrong values.
  game->undo();  // back to the grid before the first tap, erased values included
  EXPECT_EQ(game->grids().state_user, start);
}

TEST_F(PlayAids, EraseWithoutErrorsCountsNothingButDropsTheStepsAbove) {
  auto game = enter();
  // Cell 1 is not given, as 1 % 5 is 1, so it is the one tapped.
  game->tap(isGivenCell(1) ? 2 : 1);
  game->undo();
  ASSERT_TRUE(game->controls().redo);
  // Step 0 holds the empty grid; erasing there drops step 1.
  changes.clear();
  game->eraseErrors();
  // Empty cells are not errors, so nothing is counted.
  EXPECT_EQ(saved()["used_erases"], 0);
  EXPECT_EQ(steps(), (std::vector<int>{0}));
  EXPECT_FALSE(game->controls().redo);
  // The branch first, the saved game last: a kill between them never leaves an erased game
  // that redoes into the steps it dropped.
  EXPECT_EQ(changes, (ChangeLog{"remove step 1", "write step 0", "write game"}));
}

TEST_F(PlayAids, ShowingTheSolutionLocksTheBoardAndHidingItRestoresThePlayer) {
  auto game = enter();
  game->tap(1);
  game->tap(1);  // 1
  game->tap(2);  // 0
  // Back to step 2 with step 3 kept above, so both undo and redo are on before the solution is
  // shown and both must return when it is hidden.
  game->undo();
  game->check();
  const auto savedBefore = saved();

  game->showSolution();
  // Has to refer to the live controls, not a copy: it is read again after hideSolution(), where a
  // copy would still say Hide.
  const GameControls& c = game->controls();
  EXPECT_EQ(c.solution, SolutionControl::Hide);
  EXPECT_TRUE(c.boardLocked);
  EXPECT_FALSE(c.reset || c.undo || c.redo || c.hint || c.check || c.erase || c.explanation);
  for (size_t i = 0; i < 36; ++i) {
    EXPECT_EQ(game->cells()[i].picture, pictureOf(sixBySix().state_solution[i])) << i;
    EXPECT_EQ(game->cells()[i].mark, Mark::Neutral) << i;
  }
  // The rules themselves must ignore these calls while the solution is shown, whatever the screen
  // allows. Cell 3 is open and would otherwise take the tap.
  game->tap(3);
  game->hint();
  game->check();
  game->eraseErrors();
  EXPECT_EQ(saved(), savedBefore);
  EXPECT_EQ(steps().size(), 4u);
  // The player's grid has 27 empty cells, enough for the completion test to enable the hint, but
  // the lock must win.
  game->funcCheck();
  EXPECT_FALSE(c.hint);

  game->hideSolution();
  EXPECT_EQ(c.solution, SolutionControl::Show);
  EXPECT_FALSE(c.boardLocked);
  EXPECT_TRUE(c.reset && c.hint && c.check && c.erase && c.explanation);
  EXPECT_TRUE(c.undo);
  EXPECT_TRUE(c.redo);
  // The player's own values return: cell 1 was tapped to 1, cell 2 was undone, and cell 3 was
  // tapped only under the lock.
  EXPECT_EQ(game->cells()[1].picture, Picture::One);
  EXPECT_EQ(game->cells()[2].picture, Picture::None);
  EXPECT_EQ(game->cells()[3].picture, Picture::None);
  EXPECT_EQ(game->cells()[0].picture, pictureOf(givenCode(0)));
}

// The number of empty cells on entry, and whether the hint is on after the completion test.
struct HintCase {
  int empty;
  bool hint;
};

TEST_F(PlayAids, TheCompletionTestEnablesTheHintWithTwoOrMoreEmptyCells) {
  const HintCase cases[] = {{0, false}, {1, false}, {2, true}, {28, true}};
  const size_t open[] = {1, 2, 3, 4, 6, 7};
  for (const auto& hc : cases) {
    SCOPED_TRACE(hc.empty);
    Grid g = hc.empty == 28 ? sixBySix().state_puzzle : solvedExcept({});
    // Without a wrong value the full grid would be solved, and funcCheck() would not return false.
    if (hc.empty == 0) g[1] = opposite(1);
    // The 28 case already starts from the puzzle with its open cells empty, and the list has only
    // six entries, so the loop must not run for it.
    for (int k = 0; k < hc.empty && hc.empty < 28; ++k) g[open[k]] = kEmpty;
    putSaved({{"step", g}});
    auto game = enter();
    EXPECT_TRUE(game->controls().hint);  // on entry, whatever the grid
    EXPECT_FALSE(game->funcCheck());
    EXPECT_EQ(game->controls().hint, hc.hint);
  }
}

// Counters at the top of their range stay there: no wrap to negative, no history thrown away.
// The step number ends where step files can still be named.
TEST_F(PlayAids, CountersAtTheirLargestValueStayThere) {
  constexpr int kMax = std::numeric_limits<int>::max();
  putSaved({{"step", solvedExcept({{1, kEmpty}, {2, kEmpty}, {3, kEmpty}})},
            {"puzzle_step", kLastStep},
            {"used_hints", kMax},
            {"used_erases", kMax}});
  putStep(kLastStep, solvedExcept({{1, kEmpty}, {2, kEmpty}, {3, kEmpty}}));
  auto game = enter();
  game->hint();
  EXPECT_EQ(saved()["used_hints"], kMax);
  EXPECT_EQ(game->puzzleStep(), kLastStep);
  EXPECT_EQ(saved()["puzzle_step"], kLastStep);
  // Cell 1 given the wrong animal, for the eraser to count.
  game->tap(1);
  if (solutionValue(1) == k0) game->tap(1);
  game->eraseErrors();
  EXPECT_EQ(saved()["used_erases"], kMax);
  EXPECT_EQ(game->puzzleStep(), kLastStep);
  ASSERT_FALSE(steps().empty()) << "the current step stays";
  // The store lists its steps from the highest down, so the first is the current one.
  EXPECT_EQ(steps().front(), kLastStep);
  EXPECT_EQ(stepGrid(kLastStep), game->grids().state_user);
  game->redo();
  EXPECT_EQ(game->puzzleStep(), kLastStep);
}

}  // namespace
}  // namespace bb::test
