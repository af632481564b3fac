// Each cell's picture drawn from the grids.
#include "game/cell_state.h"

#include "game/grid.h"
#include "game/puzzle_grids.h"

namespace bb {

Picture pictureOf(CellCode c) {
  if (c == CellCode::Zero || c == CellCode::Given0) return Picture::Zero;
  if (c == CellCode::One || c == CellCode::Given1) return Picture::One;
  return Picture::None;
}

void hideLayers(const PuzzleGrids& grids, std::vector<CellState>& cells) {
  cells.resize(grids.cells());
  for (size_t i = 0; i < cells.size(); ++i) {
    const CellCode user = grids.state_user[i];
    // A player's code that is no value leaves the picture as it was.
    if (user == CellCode::Zero || user == CellCode::One || user == CellCode::Empty)
      cells[i].picture = pictureOf(user);
    if (isGiven(grids.state_puzzle[i])) cells[i].picture = pictureOf(grids.state_puzzle[i]);
  }
}

}  // namespace bb
