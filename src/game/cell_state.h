// The model state of each cell of the board: which animal picture it shows, and which mark.
#pragma once

#include <vector>

#include "game/grid.h"

namespace bb {

struct PuzzleGrids;

enum class Picture { None, Zero, One };
enum class Mark { Neutral, Correct, Wrong, Hinted };

struct CellState {
  Picture picture = Picture::None;
  Mark mark = Mark::Neutral;
  bool operator==(const CellState&) const = default;
};

// The picture that a code shows: Zero and Given0 the 0 animal, One and Given1 the 1 animal.
Picture pictureOf(CellCode code);

// Redraws every cell's picture from the player's grid, then from the givens, which win; marks
// stay as they are.
void hideLayers(const PuzzleGrids& grids, std::vector<CellState>& cells);

}  // namespace bb
