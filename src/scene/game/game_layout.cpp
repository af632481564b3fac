// The game screen's layout on every screen.
#include "scene/game/game_layout.h"

#include "mod/vars.h"

namespace bb {

namespace {
constexpr float kIconStep = 55;  // from one top-row button to the next
constexpr float kEdge = 35;      // from the safe edge to an outer button's centre
constexpr float kColumnOffset = 103;
}  // namespace

GameLayout GameLayout::forScreen(int n, const Vars& v) {
  GameLayout l;
  const float top = v.insetOverwriteTop;
  const float left = v.insetOverwriteLeft;
  const float right = v.deviceWidth - v.insetOverwriteRight;
  const float bottom = v.deviceHeight - v.insetOverwriteBottom;
  l.label = {v.deviceWidth / 2, top + 50};
  l.topRowY = top + 100;
  l.menuX = left + kEdge;
  l.hintX = right - kEdge;
  l.prevStepX = l.hintX - kIconStep;
  l.nextStepX = l.prevStepX - kIconStep;
  l.resetX = l.nextStepX - kIconStep;
  l.leftColumnX = v.deviceWidth / 2 - kColumnOffset;
  l.rightColumnX = v.deviceWidth / 2 + kColumnOffset;
  l.bottomRow2Y = bottom - 62;
  l.bottomRow1Y = l.bottomRow2Y - 55;
  l.board = BoardGeometry::forScreen(n, v);
  return l;
}

}  // namespace bb
