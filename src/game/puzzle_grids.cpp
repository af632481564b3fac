// Splitting a puzzle's record into the grids of a visit.
#include "game/puzzle_grids.h"

#include <algorithm>

#include "mod/puzzle_db.h"

namespace bb {

std::optional<PuzzleRows> returnAllRows(const PuzzleDb& db, int puzzleId) {
  const PuzzleRecord* record = db.find(puzzleId);
  if (!record) return std::nullopt;
  return PuzzleRows{record->grid_puzzle, record->grid_solution};
}

std::optional<PuzzleGrids> splitGrids(const PuzzleRows& rows, int n) {
  if (n <= 0) return std::nullopt;
  const size_t cells = static_cast<size_t>(n) * static_cast<size_t>(n);
  PuzzleGrids grids;
  grids.n = n;
  grids.state_puzzle = splitGrid(rows.pzl_grid_puzzle);
  grids.state_solution = splitGrid(rows.pzl_grid_solution);
  for (const Grid* g : {&grids.state_puzzle, &grids.state_solution})
    if (g->size() != cells || !std::all_of(g->begin(), g->end(), isCellCode)) return std::nullopt;
  grids.state_user = grids.state_puzzle;
  return grids;
}

}  // namespace bb
