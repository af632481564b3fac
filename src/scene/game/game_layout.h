// Where the game screen's rows lie: the level label, the top row of icon buttons, the board
// and the bottom block of four text buttons, inside the safe area.
#pragma once

#include "engine/geometry.h"
#include "scene/game/board_geometry.h"

namespace bb {

struct Vars;

struct GameLayout {
  pf::Point label;
  float topRowY = 0;
  float menuX = 0;
  float resetX = 0, nextStepX = 0, prevStepX = 0, hintX = 0;
  float leftColumnX = 0, rightColumnX = 0;
  float bottomRow1Y = 0, bottomRow2Y = 0;
  BoardGeometry board;

  static GameLayout forScreen(int n, const Vars& vars);
};

}  // namespace bb
