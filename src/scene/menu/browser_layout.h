// Where the browser's parts lie: the header row, the tabs, and the list's scroll view with its
// tiles' scale and columns.
#pragma once

#include "engine/geometry.h"
#include "scene/menu/scroll_restore.h"

namespace bb {

struct Vars;

struct BrowserLayout {
  pf::Point logo;  // the logo's left edge and middle
  pf::Point explanationButton, settingsButton;
  pf::Point tabs;
  float headerScale = 1;  // the logo, the buttons and the tabs, this much larger
  // The list's scroll view: its top-left corner, its size and its content's paddings.
  pf::Point view;
  float viewWidth = 480, viewHeight = 620;
  float topPadding = 76, bottomPadding = 2;
  float tileScale = 1;
  int columns = 2;
  float listLeft = 55;  // the left edge of the first column's faces, in the view

  // Upright: two columns of tiles as wide as the screen allows, the tabs under the logo. Wider
  // than tall: tiles of the size an upright screen of the same height gives them, as many
  // columns as fit, centred, and the tabs in the header row between the logo and the buttons,
  // all of the header larger, since a landscape screen's units are small.
  static BrowserLayout forScreen(const Vars& vars);
  // What the position restore's row arithmetic needs of the list.
  ListGeometry listGeometry() const;
};

}  // namespace bb
