// How the 480 x 800 content area maps onto the screen: letterbox, aligned left and top; while a
// change of the screen's size settles, the same layout fitted into the new screen, centred.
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
  Insets insets;                   // safe-area insets in content units
  Bounds safe;                     // the safe area in content coordinates
  float originX = 0, originY = 0;  // the screen pixel where content point (0, 0) lies

  // One uniform scale that shows the whole content area; extra room lies right and below.
  static ContentArea forScreen(int pixelWidth, int pixelHeight, Insets insets = {});
  // The same actual area (the scenes are laid out for it) on a screen of a new size: scaled to
  // fit whole and centred, with bars where the shapes differ, until the change has settled and
  // the scenes are laid out for the new screen.
  ContentArea refit(int newPixelWidth, int newPixelHeight) const;
  // The same area with these insets in content units, and its safe area.
  ContentArea withInsets(Insets contentInsets) const;
  // The same area with the screen's safe-area insets, given in screen pixels from each edge:
  // only the part of an inset that reaches past a bar into the content counts.
  ContentArea withScreenInsets(Insets pixels) const;
  // A screen pixel in content coordinates.
  Point toContent(float pixelX, float pixelY) const {
    return {(pixelX - originX) / scale, (pixelY - originY) / scale};
  }
};

}  // namespace pf
