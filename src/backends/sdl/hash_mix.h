// Mixing values into one hash, for the keys and looks of the painter's caches.
#pragma once

#include <cstddef>
#include <functional>

namespace pf::sdl {

template <class T>
void hashIn(size_t& seed, const T& v) {
  seed ^= std::hash<T>{}(v) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace pf::sdl
