// The three grids of a game visit, split from the puzzle's record.
#pragma once

#include <optional>
#include <string>

#include "game/grid.h"

namespace bb {

class PuzzleDb;

struct PuzzleRows {
  std::string pzl_grid_puzzle, pzl_grid_solution;
};

// The two grid strings of the record at position puzzleId; nothing when there is no record.
std::optional<PuzzleRows> returnAllRows(const PuzzleDb& db, int puzzleId);

struct PuzzleGrids {
  int n = 0;  // side length
  Grid state_puzzle, state_solution, state_user;
  size_t cells() const { return state_puzzle.size(); }
};

// The grids of an n x n puzzle, the player's grid a copy of the puzzle; nothing when either
// string does not hold n x n cell codes.
std::optional<PuzzleGrids> splitGrids(const PuzzleRows& rows, int n);

}  // namespace bb
