// Where the game screen's parts lie: the level label, the icon buttons, the board and the four
// text buttons, inside the safe area.
#pragma once

#include "engine/geometry.h"
#include "scene/game/board_geometry.h"

namespace bb {

struct Vars;

struct GameLayout {
  pf::Point label;
  float labelScale = 1;
  pf::Point menu, reset, nextStep, prevStep, hint;
  pf::Point check, explanation, eraseErrors, solution;
  float controlScale = 1;  // every button is shown this much larger than its kind's size
  BoardGeometry board;

  // Upright: the label, then a row of icon buttons, the board and two rows of text buttons.
  // Wider than tall: the board as high as the label leaves, the icon buttons in a column on
  // its left and the text buttons on its right, all larger; a screen too narrow for that
  // board to beat the upright one keeps the rows.
  static GameLayout forScreen(int n, const Vars& vars);
};

}  // namespace bb
