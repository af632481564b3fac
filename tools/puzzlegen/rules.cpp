// The three rules of the puzzle, judged on finished and on partly filled grids.
#include "rules.hpp"

#include <bit>
#include <vector>

#include "line_catalog.hpp"

namespace puzzlegen {

namespace {

// Reads each line as two bit masks, ones and zeros, with empty cells in neither, so a partly
// filled line is judged only by what it already holds. A valid solution must also have no empty
// cell.
bool lineBreaksRules(const LineBits& bits, int n) {
  return !hasNoTriple(bits.ones) || !hasNoTriple(bits.zeros) || std::popcount(bits.ones) > n / 2 ||
         std::popcount(bits.zeros) > n / 2;
}

}  // namespace

bool breaksRules(const Grid& grid) {
  const int n = grid.size();
  for (const bool is_row : {true, false}) {
    // Starts afresh for columns, so a row may equal a column.
    std::vector<LineMask> complete;
    for (int i = 0; i < n; ++i) {
      const LineBits bits = grid.lineBits(Line{is_row, i});
      if (lineBreaksRules(bits, n)) return true;
      // In a full line the ones fix the zeros, so comparing ones is enough.
      if (bits.filled() != fullMask(n)) continue;
      for (const LineMask other : complete) {
        if (other == bits.ones) return true;
      }
      complete.push_back(bits.ones);
    }
  }
  return false;
}

bool isValidSolution(const Grid& grid) { return grid.isComplete() && !breaksRules(grid); }

}  // namespace puzzlegen
