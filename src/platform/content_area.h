// How the 480 x 800 content area maps onto the screen: letterbox, aligned left and top.
#pragma once

#include "geometry.h"

namespace pf {

struct Insets {
  float top = 0, left = 0, bottom = 0, right = 0;
};

struct ContentArea {
  static constexpr float kWidth = 480, kHeight = 800;

  int pixelWidth = 480, pixelHeight = 800;
  float scale = 1;  // screen pixels per content unit
  float actualWidth = kWidth, actualHeight = kHeight;
  Insets insets;  // safe-area insets in content units
  Bounds safe;    // the safe area in content coordinates

  // One uniform scale that shows the whole content area; extra room lies right and below.
  static ContentArea forScreen(int pixelWidth, int pixelHeight, Insets insets = {});
};

}  // namespace pf
