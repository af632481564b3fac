// The app's random generator: splitmix64, so a seed gives the same draws everywhere.
#include "random.h"

namespace pf {

void Random::setSeed(uint64_t seed) {
  seed_ = seed;
  state_ = seed;
}

uint64_t Random::next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

int Random::uniform(int lo, int hi) {
  if (hi <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // Draws below the threshold would make the low values of the range more likely.
  const uint64_t threshold = (0 - span) % span;
  uint64_t draw;
  do {
    draw = next();
  } while (draw < threshold);
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw % span));
}

double Random::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

}  // namespace pf
