// The game screen's layout, upright and landscape.
#include "scene/game/game_layout.h"

#include <algorithm>

#include "mod/vars.h"
#include "ui/button.h"
#include "ui/screen_shape.h"

namespace bb {

namespace {

constexpr float kIconStep = 55;  // from one top-row button to the next
constexpr float kEdge = 35;      // from the safe edge to an outer button's centre
constexpr float kColumnOffset = 103;

// Landscape: a landscape screen's units are small (its height is the 800 of an upright
// phone's), so the controls and the label grow.
constexpr float kBesideScale = 1.4f;
constexpr float kLabelBand = 64, kBoardFoot = 16;  // above and below the board
constexpr float kGap = 24, kEdgeGap = 20;          // board to column, column to the safe edge
constexpr float kIconColumn = button_face::smallIcon.width * kBesideScale;
constexpr float kTextColumn =
    button_face::barText.width * button_face::barText.scale * kBesideScale;
constexpr float kLeftRoom = kEdgeGap + kIconColumn + kGap;
constexpr float kRightRoom = kGap + kTextColumn + kEdgeGap;

GameLayout upright(int n, const Vars& v) {
  GameLayout l;
  const float top = v.insetOverwriteTop;
  const float left = v.insetOverwriteLeft;
  const float right = v.deviceWidth - v.insetOverwriteRight;
  const float bottom = v.deviceHeight - v.insetOverwriteBottom;
  l.label = {v.deviceWidth / 2, top + 50};
  const float topRowY = top + 100;
  l.menu = {left + kEdge, topRowY};
  l.hint = {right - kEdge, topRowY};
  l.prevStep = {l.hint.x - kIconStep, topRowY};
  l.nextStep = {l.prevStep.x - kIconStep, topRowY};
  l.reset = {l.nextStep.x - kIconStep, topRowY};
  const float leftColumnX = v.deviceWidth / 2 - kColumnOffset;
  const float rightColumnX = v.deviceWidth / 2 + kColumnOffset;
  const float bottomRow2Y = bottom - 62;
  const float bottomRow1Y = bottomRow2Y - 55;
  l.check = {leftColumnX, bottomRow1Y};
  l.explanation = {rightColumnX, bottomRow1Y};
  l.eraseErrors = {leftColumnX, bottomRow2Y};
  l.solution = {rightColumnX, bottomRow2Y};
  l.board = BoardGeometry::upright(n, v);
  return l;
}

}  // namespace

GameLayout GameLayout::forScreen(int n, const Vars& v) {
  GameLayout rows = upright(n, v);
  if (!isLandscape(v)) return rows;
  const float top = v.insetOverwriteTop, bottom = v.deviceHeight - v.insetOverwriteBottom;
  const float left = v.insetOverwriteLeft, right = v.deviceWidth - v.insetOverwriteRight;
  const float bandTop = top + kLabelBand, bandBottom = bottom - kBoardFoot;
  const float side = std::min(bandBottom - bandTop, right - left - kLeftRoom - kRightRoom);
  if (side <= rows.board.scale * boardSide(n)) return rows;

  GameLayout l;
  l.controlScale = kBesideScale;
  l.labelScale = kBesideScale;
  // Centred on the screen where the columns leave room, else as near the middle as they let.
  const float x =
      std::clamp((left + right) / 2, left + kLeftRoom + side / 2, right - kRightRoom - side / 2);
  const float y = (bandTop + bandBottom) / 2;
  l.board = {x, y, side / boardSide(n)};
  l.label = {x, top + kLabelBand / 2};

  const float boardTop = y - side / 2;
  const float iconX = x - side / 2 - kGap - kIconColumn / 2;
  const float textX = x + side / 2 + kGap + kTextColumn / 2;
  const float step = kIconStep * kBesideScale;
  // The menu at the board's top corner, the history and hint in a column about its middle.
  l.menu = {iconX, boardTop + kIconColumn / 2};
  const auto at = [&](float column, int i) {
    return pf::Point{column, y + (static_cast<float>(i) - 1.5f) * step};
  };
  l.reset = at(iconX, 0);
  l.nextStep = at(iconX, 1);
  l.prevStep = at(iconX, 2);
  l.hint = at(iconX, 3);
  l.check = at(textX, 0);
  l.explanation = at(textX, 1);
  l.eraseErrors = at(textX, 2);
  l.solution = at(textX, 3);
  return l;
}

}  // namespace bb
