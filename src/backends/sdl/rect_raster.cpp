// Rasterising rectangles by signed distance, so every edge is antialiased at any scale.
#include "rect_raster.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "hash_mix.h"
#include "raster_pixels.h"

namespace pf::sdl {

namespace {

Color mix(const Color& top, const Color& bottom, float t) {
  return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
          top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
}

// Distance from p to the edge of a rounded box centred on the origin: negative inside.
float roundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
  const float qx = std::abs(px) - halfW + radius, qy = std::abs(py) - halfH + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  // Only the corners need hypot, a slow call; along an edge it is exactly the other side.
  const float outside = oy == 0 ? ox : ox == 0 ? oy : std::hypot(ox, oy);
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

size_t RectLookHash::operator()(const RectLook& look) const {
  size_t seed = 0;
  for (float v : {static_cast<float>(look.width), static_cast<float>(look.height), look.radius,
                  look.strokeWidth, look.lowerHalf ? 1.0f : 0.0f})
    hashIn(seed, v);
  hashIn(seed, look.fill);
  hashIn(seed, look.stroke);
  if (look.gradient) {
    hashIn(seed, look.gradient->top);
    hashIn(seed, look.gradient->bottom);
  }
  return seed;
}

RectLook rectLook(const RectObject& rect, int width, int height, float pixelScale) {
  RectLook look;
  look.width = width;
  look.height = height;
  look.radius = rect.cornerRadius() * pixelScale;
  look.strokeWidth = rect.strokeWidth() * pixelScale;
  look.fill = rect.gradient() ? Color{} : rect.fill();
  look.gradient = rect.gradient();
  look.lowerHalf = rect.fillLowerHalf();
  look.stroke = look.strokeWidth > 0 ? rect.strokeColor() : Color{};
  return look;
}

SurfacePtr rasteriseRect(const RectLook& look) {
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, look.width, look.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  const float halfW = look.width / 2.0f, halfH = look.height / 2.0f;
  const float radius = std::clamp(look.radius, 0.0f, std::min(halfW, halfH));
  const Premultiplied stroke = Premultiplied::of(look.stroke);
  SDL_LockSurface(surface.get());
  for (int y = 0; y < look.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
    const float cy = y + 0.5f;
    const Color rowFill = look.gradient
                              ? mix(look.gradient->top, look.gradient->bottom, cy / look.height)
                              : look.fill;
    // The half fill is cut by a sharp line: only the part of this row below it is filled.
    const float fillShare = look.lowerHalf ? std::clamp(y + 1 - halfH, 0.0f, 1.0f) : 1.0f;
    const Premultiplied fill = Premultiplied::of(rowFill) * fillShare;
    // A row's colours depend only on the two coverages, the same over most of its length.
    float lastOuter = -1, lastInner = -1;
    uint32_t pixel = 0;
    for (int x = 0; x < look.width; ++x) {
      const float d = roundedBoxDistance(x + 0.5f - halfW, cy - halfH, halfW, halfH, radius);
      const float outer = coverage(d);
      const float inner = look.strokeWidth > 0 ? coverage(d + look.strokeWidth) : outer;
      if (outer != lastOuter || inner != lastInner) {
        pixel = toArgb(fill * inner + stroke.over(fill) * (outer - inner));
        lastOuter = outer;
        lastInner = inner;
      }
      row[x] = pixel;
    }
  }
  SDL_UnlockSurface(surface.get());
  return surface;
}

}  // namespace pf::sdl
