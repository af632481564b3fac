// Making puzzles: random solutions, then givens removed while the puzzle stays at its level.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "grid.hpp"
#include "logical_solver.hpp"
#include "random_draw.hpp"

namespace puzzlegen {

struct Puzzle {
  Level difficulty;
  Grid givens;
  Grid solution;
};

// A random grid of side n that keeps all three rules.
Grid randomSolution(int n, Rng& rng);

// Removes givens from the full solution one by one in random order, keeping each removal
// while the puzzle stays solvable by reasoning at `level`. Gives nothing for the harder
// level when the result still falls to simple steps alone.
std::optional<Grid> carvePuzzle(const Grid& solution, Level level, Rng& rng);

// There are only 4140 finished 6x6 grids, and each level takes a 6x6 puzzle every second
// slot; beyond this count the search for an unused solution could run dry.
constexpr int kMaxCountPerLevel = 2000;

// count_per_level puzzles of each level, sides 6 and 8 alternating within a level, the two
// levels interleaved; no two share a solution. The same seed gives the same puzzles. Throws
// std::invalid_argument when count_per_level exceeds kMaxCountPerLevel.
std::vector<Puzzle> generatePuzzles(std::uint64_t seed, int count_per_level);

}  // namespace puzzlegen
