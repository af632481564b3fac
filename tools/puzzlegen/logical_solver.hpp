// Solving by reasoning alone, with techniques graded from simple to harder; never guesses.
#pragma once

#include "grid.hpp"

namespace puzzlegen {

// Simple: a pair of equal cells, a gap between two equal cells, a line already holding n/2
// of one value. Harder adds the line lookahead: every valid completion of one line that fits
// its filled cells and equals no complete line of its kind; cells on which all agree are set.
enum class Level { Simple = 1, Harder = 2 };

enum class Outcome { Solved, Stalled, Contradiction };

struct SolveResult {
  Outcome outcome;
  Grid grid;         // as far as reasoning got
  int harder_steps;  // lookahead steps that were needed because the simple ones stalled
};

// Applies simple steps until they stall and, at the harder level, one lookahead step each
// time they do, until the grid is full or nothing more follows.
SolveResult solveLogically(const Grid& puzzle, Level level);

}  // namespace puzzlegen
