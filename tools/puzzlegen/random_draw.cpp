// Uniform draws over a 64-bit Mersenne Twister, the same with every standard library.
#include "random_draw.hpp"

#include <limits>

namespace puzzlegen {

std::uint64_t uniformDraw(Rng& rng, std::uint64_t lo, std::uint64_t hi) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t range = hi - lo;
  if (range == kMax) return rng();
  const std::uint64_t span = range + 1;
  // Draws at or above the largest multiple of span below 2^64 would favour small results.
  const std::uint64_t excess = (kMax % span + 1) % span;
  std::uint64_t x = rng();
  while (x > kMax - excess) x = rng();
  return lo + x % span;
}

}  // namespace puzzlegen
