// Splitting a puzzle's record into the grids of a visit.
#include "game/puzzle_grids.h"

#include <algorithm>

namespace bb {

std::vector<std::string> splitGrid(const std::string& grid) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (start <= grid.size()) {
    size_t comma = grid.find(',', start);
    // After the last comma the run ends at the text's end, and start then passes the size and
    // stops the loop; "9,,0" gives "9" and "0".
    if (comma == std::string::npos) comma = grid.size();
    if (comma > start) cells.push_back(grid.substr(start, comma - start));
    start = comma + 1;
  }
  return cells;
}

namespace {

Grid codesOf(const std::string& text) {
  Grid grid;
  for (const std::string& cell : splitGrid(text)) grid.push_back(cellCodeOf(cell));
  return grid;
}

}  // namespace

std::optional<PuzzleGrids> splitGrids(const PuzzleRows& rows, int n) {
  if (n <= 0) return std::nullopt;
  // Widened before multiplying, so a large n cannot overflow int.
  const size_t cells = static_cast<size_t>(n) * static_cast<size_t>(n);
  PuzzleGrids grids;
  grids.n = n;
  grids.state_puzzle = codesOf(rows.pzl_grid_puzzle);
  grids.state_solution = codesOf(rows.pzl_grid_solution);
  // Skipped empty runs move later cells forward, which shows in the count: for n = 2, "9,,0,1"
  // holds three codes and is refused.
  for (const Grid* g : {&grids.state_puzzle, &grids.state_solution})
    if (g->size() != cells || std::count(g->begin(), g->end(), CellCode::Garbled) != 0)
      return std::nullopt;
  grids.state_user = grids.state_puzzle;
  return grids;
}

}  // namespace bb
