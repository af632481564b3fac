// Uniform draws and shuffles over a 64-bit Mersenne Twister that give the same sequence with
// every standard library (the library's distributions and std::shuffle may differ).
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace puzzlegen {

using Rng = std::mt19937_64;

// A whole number drawn uniformly from lo to hi, both included; needs lo <= hi.
std::uint64_t uniformDraw(Rng& rng, std::uint64_t lo, std::uint64_t hi);

template <class T>
void shuffleInPlace(std::vector<T>& items, Rng& rng) {
  for (std::size_t i = items.size(); i > 1; --i) {
    std::swap(items[i - 1], items[uniformDraw(rng, 0, i - 1)]);
  }
}

}  // namespace puzzlegen
