// Solving by reasoning alone, with techniques graded from simple to harder; never guesses.
#include "logical_solver.hpp"

#include <algorithm>
#include <bit>
#include <vector>

#include "line_catalog.hpp"
#include "rules.hpp"

namespace puzzlegen {

namespace {

// Fills a copy of the puzzle with forced values only. solve repeats simplePass until a sweep fills
// nothing, then, above Level::Simple, takes one lookaheadStep and goes back to the cheaper sweeps.
// Both write to the same grid_, so each step builds on the cells filled before it, and the loop
// ends because a round that fills nothing leaves it.
enum class Step { Progress, NoProgress, Contradiction };

class Reasoner {
 public:
  explicit Reasoner(const Grid& puzzle)
      : grid_(puzzle), n_(puzzle.size()), lines_(validLines(puzzle.size())) {}

  SolveResult solve(Level level) {
    int harder_steps = 0;
    if (breaksRules(grid_)) return {Outcome::Contradiction, grid_, harder_steps};
    while (!grid_.isComplete()) {
      if (simplePass()) continue;
      if (level == Level::Simple) break;
      const Step step = lookaheadStep();
      if (step == Step::Contradiction) return {Outcome::Contradiction, grid_, harder_steps};
      if (step == Step::NoProgress) break;
      // Counts lines on which the lookahead made progress, not the cells it filled.
      ++harder_steps;
    }
    // simplePass fills cells without checking the rules, so a full grid may still break them and
    // must not be reported as solved.
    if (breaksRules(grid_)) return {Outcome::Contradiction, grid_, harder_steps};
    return {grid_.isComplete() ? Outcome::Solved : Outcome::Stalled, grid_, harder_steps};
  }

 private:
  // One sweep of the simple steps over every line; true when some cell was filled.
  bool simplePass() {
    bool changed = false;
    const auto fill = [&](Line line, int k, Cell value) {
      // A pair at the edge asks for cell -1 or n_, which is skipped. Filled cells are never
      // overwritten, so changed means that an empty cell was filled.
      if (k < 0 || k >= n_ || grid_.atLine(line, k) != Cell::Empty) return;
      grid_.setLine(line, k, value);
      changed = true;
    };
    for (const Line line : allLines(n_)) {
      for (int k = 0; k + 1 < n_; ++k) {
        const Cell a = grid_.atLine(line, k);
        if (a != Cell::Empty && a == grid_.atLine(line, k + 1)) {
          fill(line, k - 1, opposite(a));
          fill(line, k + 2, opposite(a));
        }
      }
      for (int k = 0; k + 2 < n_; ++k) {
        const Cell a = grid_.atLine(line, k);
        if (a != Cell::Empty && a == grid_.atLine(line, k + 2)) fill(line, k + 1, opposite(a));
      }
      // Read after the two loops above, so that the counts include what they filled. With n_ = 6,
      // three zeros make every remaining cell a One.
      const LineBits bits = grid_.lineBits(line);
      const Cell rest = std::popcount(bits.zeros) == n_ / 2  ? Cell::One
                        : std::popcount(bits.ones) == n_ / 2 ? Cell::Zero
                                                             : Cell::Empty;
      if (rest == Cell::Empty) continue;
      for (int k = 0; k < n_; ++k) fill(line, k, rest);
    }
    return changed;
  }

  // The lookahead on the first line where it sets a cell.
  Step lookaheadStep() {
    for (const Line line : allLines(n_)) {
      const Step step = lookahead(line);
      if (step != Step::NoProgress) return step;
    }
    return Step::NoProgress;
  }

  Step lookahead(Line line) {
    const LineBits bits = grid_.lineBits(line);
    const LineMask full = fullMask(n_);
    if (bits.filled() == full) return Step::NoProgress;
    const std::vector<LineMask> taken = completeLines(line.is_row);
    LineMask all_one = full;
    LineMask all_zero = full;
    bool any = false;
    for (const LineMask candidate : lines_) {
      // Keeps candidates that agree with every filled cell: with ones 0b0001 and zeros 0b0100,
      // 0b1001 passes and 0b0101 does not.
      if ((candidate & bits.filled()) != bits.ones) continue;
      // Two equal rows or two equal columns are not allowed. This line is unfinished, so it is not
      // in taken itself.
      if (std::find(taken.begin(), taken.end(), candidate) != taken.end()) continue;
      any = true;
      all_one &= candidate;
      all_zero &= ~candidate;
    }
    // Must come before the masks are used: with no candidate both are still full and would settle
    // every empty cell.
    if (!any) return Step::Contradiction;
    // Candidates 0b0011 and 0b1001 share a one in cell 0 and a zero in cell 2, so those two settle
    // if empty.
    const LineMask settled = (all_one | all_zero) & ~bits.filled() & full;
    if (settled == 0) return Step::NoProgress;
    for (int k = 0; k < n_; ++k) {
      if ((settled >> k) & 1) grid_.setLine(line, k, ((all_one >> k) & 1) ? Cell::One : Cell::Zero);
    }
    return Step::Progress;
  }

  std::vector<LineMask> completeLines(bool is_row) const {
    std::vector<LineMask> complete;
    for (int i = 0; i < n_; ++i) {
      const LineBits bits = grid_.lineBits(Line{is_row, i});
      if (bits.filled() == fullMask(n_)) complete.push_back(bits.ones);
    }
    return complete;
  }

  Grid grid_;
  int n_;
  std::vector<LineMask> lines_;
};

}  // namespace

SolveResult solveLogically(const Grid& puzzle, Level level) {
  return Reasoner(puzzle).solve(level);
}

}  // namespace puzzlegen
