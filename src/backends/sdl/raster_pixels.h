// What the shape rasterisers share: premultiplied colours, a pixel's coverage by an edge, the
// straight-alpha pixel that a surface holds, and a colour mixed into a look's hash.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/geometry.h"
#include "hash_mix.h"

namespace pf::sdl {

struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;
  static Premultiplied of(const Color& c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
  Premultiplied operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  Premultiplied operator+(const Premultiplied& o) const {
    return {r + o.r, g + o.g, b + o.b, a + o.a};
  }
  Premultiplied over(const Premultiplied& under) const { return *this + under * (1 - a); }
};

// The part of a pixel that lies inside an edge at distance d from its centre.
inline float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// ARGB8888 with straight alpha.
inline uint32_t toArgb(const Premultiplied& p) {
  if (p.a <= 0) return 0;
  auto channel = [&](float premultiplied) {
    return static_cast<uint32_t>(std::lround(std::clamp(premultiplied / p.a, 0.0f, 1.0f) * 255));
  };
  const auto alpha = static_cast<uint32_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
  return alpha << 24 | channel(p.r) << 16 | channel(p.g) << 8 | channel(p.b);
}

inline void hashIn(size_t& seed, const Color& c) {
  for (float v : {c.r, c.g, c.b, c.a}) hashIn<float>(seed, v);
}

}  // namespace pf::sdl
