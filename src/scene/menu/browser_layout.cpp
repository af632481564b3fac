// The browser's layout, upright and landscape.
#include "scene/menu/browser_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/content_area.h"
#include "mod/vars.h"
#include "scene/menu/puzzle_tile.h"
#include "ui/screen_shape.h"

namespace bb {

namespace {

constexpr float kTileColumn = 170;  // tile units from one column to the next
constexpr float kScrollBar = 20;
// Landscape: the header is one row; the list starts under it and keeps a margin at each side.
constexpr float kHeaderScale = 1.3f;
constexpr float kRowY = 58, kViewTop = 110, kViewFoot = 10, kSideMargin = 20;
constexpr float kLandscapeTopPadding = 66, kLandscapeBottomPadding = 20;

// Tiles, and so their rows, are scaled with the width of an upright screen.
float tileScaleFor(float width) { return (width / 2 - 50) / kTileColumn; }

}  // namespace

BrowserLayout BrowserLayout::forScreen(const Vars& v) {
  BrowserLayout l;
  const float top = v.insetOverwriteTop, bottom = v.deviceHeight - v.insetOverwriteBottom;
  const float left = v.insetOverwriteLeft, right = v.deviceWidth - v.insetOverwriteRight;
  const bool landscape = isLandscape(v);
  const float rowY = top + (landscape ? kRowY : 72);
  const float k = landscape ? kHeaderScale : 1;
  l.headerScale = k;
  l.logo = {left + 12, rowY};
  l.explanationButton = {right - 95 * k, rowY - 3 * k};
  l.settingsButton = {right - 37 * k, rowY - 3 * k};
  if (!landscape) {
    l.tabs = {(left + right) / 2, top + 137};
    l.view = {v.insetOverwriteLeft - v.insetOverwriteRight, top + 170};
    l.viewWidth = v.deviceWidth;
    l.viewHeight = v.deviceHeight - 180 - v.insetOverwriteTop - v.insetOverwriteBottom;
    l.topPadding = 76 + (v.deviceWidth - 480) / 8;
    l.bottomPadding = 2 + (v.deviceHeight - 800) / 4;
    l.tileScale = tileScaleFor(v.deviceWidth);
    return l;
  }
  l.tabs = {(left + right) / 2, rowY};
  l.view = {left, top + kViewTop};
  l.viewWidth = right - left;
  l.viewHeight = bottom - kViewFoot - l.view.y;
  l.topPadding = kLandscapeTopPadding;
  l.bottomPadding = kLandscapeBottomPadding;
  l.tileScale = tileScaleFor(pf::ContentArea::kWidth);
  const float pitch = kTileColumn * l.tileScale, face = PuzzleTile::kWidth * l.tileScale;
  const float room = l.viewWidth - 2 * kSideMargin - kScrollBar;
  l.columns = std::max(2, static_cast<int>(std::floor((room - face) / pitch)) + 1);
  l.listLeft = (l.viewWidth - (pitch * static_cast<float>(l.columns - 1) + face)) / 2;
  return l;
}

ListGeometry BrowserLayout::listGeometry() const {
  return {viewHeight, tileScale / tileScaleFor(pf::ContentArea::kWidth), columns};
}

}  // namespace bb
