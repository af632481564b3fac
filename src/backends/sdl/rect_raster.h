// Antialiased rectangles rasterised at pixel size: rounded corners, outline, gradient, half fill.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/geometry.h"
#include "engine/shapes.h"
#include "sdl_handles.h"

namespace pf::sdl {

// Everything that decides a rectangle's pixels; equal looks share one texture.
struct RectLook {
  int width = 0, height = 0;  // pixels
  float radius = 0;           // pixels
  float strokeWidth = 0;      // pixels; 0 for no outline
  Color fill;
  std::optional<Gradient> gradient;
  bool lowerHalf = false;
  Color stroke;
  bool operator==(const RectLook&) const = default;
};

struct RectLookHash {
  size_t operator()(const RectLook& look) const;
};

// The rectangle of a RectObject at a pixel scale.
RectLook rectLook(const RectObject& rect, int width, int height, float pixelScale);

// An ARGB8888 surface of look.width x look.height with straight (not premultiplied) alpha; the
// outline lies inside the box.
SurfacePtr rasteriseRect(const RectLook& look);

}  // namespace pf::sdl
