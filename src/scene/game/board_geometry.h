// Where the board and its cells lie: cell centres in board units, the board's place and scale.
#pragma once

#include <cstddef>

#include "engine/geometry.h"

namespace bb {

struct Vars;

inline constexpr float kCellSide = 60;   // a cell square
inline constexpr float kCellPitch = 64;  // from one cell centre to the next
inline constexpr float kPictureSide = 50;

// The black ground: every cell with 4 units between neighbours and 7 at the edge.
inline float boardSide(int n) { return static_cast<float>(n) * kCellPitch + 10; }

// The centre of cell i (0-based, row by row) relative to the board's centre, rows downwards.
pf::Point cellCentre(size_t i, int n);

struct BoardGeometry {
  float x = 240, y = 380;  // the board's centre in content units
  float scale = 1;

  // The board of the upright rows: centred across, its ground always 400 content units.
  static BoardGeometry upright(int n, const Vars& vars);
};

}  // namespace bb
