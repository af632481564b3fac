// Each cell's picture drawn from the grids.
#include "game/cell_state.h"

#include "game/grid.h"
#include "game/puzzle_grids.h"

namespace bb {

Picture pictureOf(const std::string& c) {
  if (c == code::zero || c == code::given0) return Picture::Zero;
  if (c == code::one || c == code::given1) return Picture::One;
  return Picture::None;
}

void hideLayers(const PuzzleGrids& grids, std::vector<CellState>& cells) {
  cells.resize(grids.cells());
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::string& user = grids.state_user[i];
    // A player's code that is no value leaves the picture as it was.
    if (user == code::zero || user == code::one || user == code::empty)
      cells[i].picture = pictureOf(user);
    if (isGiven(grids.state_puzzle[i])) cells[i].picture = pictureOf(grids.state_puzzle[i]);
  }
}

}  // namespace bb
