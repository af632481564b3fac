// Antialiased lines with an outline, rasterised at pixel size.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/shapes.h"
#include "sdl_handles.h"

namespace pf::sdl {

// Everything that decides a line object's pixels; equal looks share one texture.
struct LineLook {
  int width = 0, height = 0;                // pixels
  std::vector<LineObject::Polyline> lines;  // pixels, from the top-left corner
  float lineWidth = 0, outlineWidth = 0;    // pixels
  Color line, outline;
  bool operator==(const LineLook& o) const;
};

struct LineLookHash {
  size_t operator()(const LineLook& look) const;
};

// The lines of a LineObject drawn into width x height pixels.
LineLook lineLook(const LineObject& object, int width, int height, float pixelScale);

// An ARGB8888 surface of look.width x look.height with straight alpha, transparent off the lines.
SurfacePtr rasteriseLines(const LineLook& look);

}  // namespace pf::sdl
