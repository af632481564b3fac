// Exhaustive search for the completions of a grid that keep all three rules.
#include "solution_counter.hpp"

#include <vector>

#include "line_catalog.hpp"
#include "row_stack.hpp"

namespace puzzlegen {

namespace {

// Backtracks over whole rows: the lines that fit each row's givens are listed once, then tried
// from the top down while the row stack refuses those that break a column rule. A full stack
// counts as a solution only if its columns also differ.
class RowSearch {
 public:
  RowSearch(const Grid& puzzle, int limit) : stack_(puzzle.size()), limit_(limit) {
    const std::vector<LineMask> lines = validLines(puzzle.size());
    for (int r = 0; r < puzzle.size(); ++r) {
      const LineBits givens = puzzle.lineBits(Line{true, r});
      auto& fits = candidates_.emplace_back();
      for (const LineMask line : lines) {
        if ((line & givens.filled()) == givens.ones) fits.push_back(line);
      }
    }
  }

  SolutionSearch run() {
    descend();
    return std::move(result_);
  }

 private:
  void descend() {
    if (stack_.isFull()) {
      if (!stack_.columnsDistinct()) return;
      if (++result_.count == 1) result_.first = stack_.toGrid();
      return;
    }
    for (const LineMask line : candidates_[stack_.depth()]) {
      if (!stack_.accepts(line)) continue;
      stack_.push(line);
      descend();
      stack_.pop();
      // Reaching the limit ends the loop at every depth in turn.
      if (result_.count >= limit_) return;
    }
  }

  RowStack stack_;
  int limit_;
  std::vector<std::vector<LineMask>> candidates_;
  SolutionSearch result_;
};

}  // namespace

SolutionSearch searchSolutions(const Grid& puzzle, int limit) {
  // The limit is tested only after a descent, so 0 could otherwise still yield a solution.
  if (limit <= 0) return {};
  return RowSearch(puzzle, limit).run();
}

}  // namespace puzzlegen
