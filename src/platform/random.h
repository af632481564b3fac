// The app's one random generator, seedable; draws are the same on every standard library.
#pragma once

#include <cstdint>

namespace pf {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  uint64_t next();
  // Uniform from lo to hi, both included.
  int uniform(int lo, int hi);
  // Uniform in [0, 1).
  double unit();

 private:
  uint64_t seed_ = 0, state_ = 0;
};

}  // namespace pf
