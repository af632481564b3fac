// The three rules of the puzzle, judged on finished and on partly filled grids.
#pragma once

#include "grid.hpp"

namespace puzzlegen {

// True when some line already holds three equal neighbours, more than half of one value,
// or when two complete rows (or two complete columns) are equal.
bool breaksRules(const Grid& grid);

// True when the grid is complete and keeps all three rules.
bool isValidSolution(const Grid& grid);

}  // namespace puzzlegen
