// Where the board's cells lie, and the board of the upright rows.
#include "scene/game/board_geometry.h"

#include "mod/vars.h"

namespace bb {

pf::Point cellCentre(size_t i, int n) {
  const auto side = static_cast<size_t>(n);
  const float row = static_cast<float>(i / side), column = static_cast<float>(i % side);
  const float first = -(kCellPitch / 2) * static_cast<float>(n - 1);
  return {first + kCellPitch * column, first + kCellPitch * row};
}

BoardGeometry BoardGeometry::upright(int n, const Vars& vars) {
  BoardGeometry g;
  g.x = vars.deviceWidth / 2;
  g.y = 380 + vars.deviceHeightExtra / 4 + vars.insetOverwriteTop / 1.5f;
  g.scale = (vars.deviceWidth - (80 + vars.deviceWidthExtra)) / boardSide(n);
  return g;
}

}  // namespace bb
