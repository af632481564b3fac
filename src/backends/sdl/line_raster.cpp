// Rasterising lines by their distance from each pixel, so every edge is antialiased at any scale.
#include "line_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "raster_pixels.h"

namespace pf::sdl {

namespace {

// Distance from p to the segment a-b (a point when they meet).
float segmentDistance(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  // t is the place of the nearest point along the segment, held to its ends, which gives a line
  // round caps. From (0, 0) to (10, 0), p = (13, 4) gives 1.3, held to 1, and so a distance of 5.
  // A segment of no length takes t = 0 instead of dividing by zero.
  const float t =
      length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f) : 0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Taking the minimum joins the segments into one shape, so a pixel where two of them meet is not
// blended twice. With no lines the result stays infinite, which coverage turns into 0.
float nearestLine(Point p, const std::vector<LineObject::Polyline>& lines) {
  float nearest = std::numeric_limits<float>::infinity();
  for (const auto& line : lines) {
    if (line.size() == 1) nearest = std::min(nearest, segmentDistance(p, line[0], line[0]));
    for (size_t i = 1; i < line.size(); ++i)
      nearest = std::min(nearest, segmentDistance(p, line[i - 1], line[i]));
  }
  return nearest;
}

}  // namespace

bool LineLook::operator==(const LineLook& o) const {
  if (width != o.width || height != o.height || lineWidth != o.lineWidth ||
      outlineWidth != o.outlineWidth || !(line == o.line) || !(outline == o.outline) ||
      lines.size() != o.lines.size())
    return false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() != o.lines[i].size()) return false;
    for (size_t j = 0; j < lines[i].size(); ++j)
      if (lines[i][j].x != o.lines[i][j].x || lines[i][j].y != o.lines[i][j].y) return false;
  }
  return true;
}

size_t LineLookHash::operator()(const LineLook& look) const {
  size_t seed = 0;
  for (float v : {static_cast<float>(look.width), static_cast<float>(look.height), look.lineWidth,
                  look.outlineWidth})
    hashIn(seed, v);
  hashIn(seed, look.line);
  hashIn(seed, look.outline);
  for (const auto& line : look.lines) {
    // The point count tells apart looks whose points are the same but split differently into
    // lines.
    hashIn(seed, line.size());
    for (const Point& p : line) {
      hashIn(seed, p.x);
      hashIn(seed, p.y);
    }
  }
  return seed;
}

LineLook lineLook(const LineObject& object, int width, int height, float pixelScale) {
  LineLook look;
  look.width = width;
  look.height = height;
  // The box's own rounding, so that the lines keep their place in it.
  const float sx = object.width() > 0 ? width / object.width() : 0;
  const float sy = object.height() > 0 ? height / object.height() : 0;
  look.lines = object.lines();
  for (auto& line : look.lines)
    for (Point& p : line) p = {p.x * sx, p.y * sy};
  look.lineWidth = object.lineWidth() * pixelScale;
  look.outlineWidth = std::max(object.outlineWidth(), 0.0f) * pixelScale;
  look.line = object.lineColor();
  // Without an outline its colour changes no pixel, so it is reset and looks that differ only
  // there compare equal.
  look.outline = look.outlineWidth > 0 ? object.outlineColor() : Color{};
  return look;
}

SurfacePtr rasteriseLines(const LineLook& look) {
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, look.width, look.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  const Premultiplied line = Premultiplied::of(look.line);
  const Premultiplied outline = Premultiplied::of(look.outline);
  const float half = look.lineWidth / 2;
  SDL_LockSurface(surface.get());
  for (int y = 0; y < look.height; ++y) {
    // The pitch counts bytes and may exceed four times the width, so rows are stepped in bytes.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < look.width; ++x) {
      // d runs from the stroke's edge to the pixel's centre, negative inside. With lineWidth 4 and
      // a centre 2.25 from the line, d and inner are both 0.25; an outlineWidth of 1 makes outer
      // 1, so a quarter of the pixel is line and three quarters outline.
      const float d = nearestLine({x + 0.5f, y + 0.5f}, look.lines) - half;
      const float inner = coverage(d);
      const float outer = look.outlineWidth > 0 ? coverage(d - look.outlineWidth) : inner;
      row[x] = toArgb(line * inner + outline * (outer - inner));
    }
  }
  SDL_UnlockSurface(surface.get());
  return surface;
}

}  // namespace pf::sdl
