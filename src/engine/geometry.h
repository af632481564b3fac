// Small value types shared by the whole platform layer: colours, points, boxes.
#pragma once

#include <algorithm>

namespace pf {

// A colour with channels 0..1, as the display objects apply it.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color rgb255(int r, int g, int b, float a = 1) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
  }
  static Color grey255(int v, float a = 1) { return rgb255(v, v, v, a); }
  bool operator==(const Color&) const = default;
};

struct Point {
  float x = 0, y = 0;
};

// An axis-aligned box in content units; edges are inclusive for hit tests.
struct Bounds {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  Point centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  bool contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  // The smallest box holding both.
  Bounds united(const Bounds& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  Bounds grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  bool operator==(const Bounds&) const = default;
};

}  // namespace pf
