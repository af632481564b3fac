// The three grids of a game visit, split from the puzzle's record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/grid.h"

namespace bb {

// The cells of a grid string: the runs of characters between commas; empty runs are skipped.
std::vector<std::string> splitGrid(const std::string& grid);

// The two grid strings of a puzzle's record: codes between commas.
struct PuzzleRows {
  std::string pzl_grid_puzzle, pzl_grid_solution;
};

struct PuzzleGrids {
  int n = 0;  // side length
  Grid state_puzzle, state_solution, state_user;
  size_t cells() const { return state_puzzle.size(); }
};

// The grids of an n x n puzzle, the player's grid a copy of the puzzle; nothing when either
// string does not hold n x n cell codes. The codes' texts end here.
std::optional<PuzzleGrids> splitGrids(const PuzzleRows& rows, int n);

}  // namespace bb
