// The random generator: fixed draws per seed, and uniform ranges without bias.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

using pf::Random;

// Checks the generator against fixed outputs, then uniform for range and evenness and unit for its
// bounds and mean. The seeds are fixed, so the statistical checks give the same result on every
// run.
TEST(Random, DrawsAreFixedForASeed) {
  // The published splitmix64 outputs for seed 0: the same on every compiler and library.
  Random random(0);
  EXPECT_EQ(random.next(), 0xe220a8397b1dcdafULL);
  EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4ULL);
  EXPECT_EQ(random.next(), 0x06c45d188009454fULL);

  Random a(42), b(7);
  b.setSeed(42);
  EXPECT_EQ(b.seed(), 42u);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.uniform(1, 99999), b.uniform(1, 99999)) << i;
}

TEST(Random, UniformStaysInRangeAndReachesBothEnds) {
  struct Case {
    int lo, hi;
  };
  // {5, 5} has one possible value, and the last row spans 2^32 values, more than an int can count.
  const Case cases[] = {{1, 6}, {0, 1}, {-3, 3}, {5, 5}, {1, 99999}, {INT_MIN, INT_MAX}};
  for (const auto& c : cases) {
    Random random(2024);
    int low = c.hi, high = c.lo;
    for (int i = 0; i < 20000; ++i) {
      int v = random.uniform(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    // Ends are checked for narrow ranges only; 20000 draws may well miss an end of 1 to 99999.
    // Widening first keeps INT_MAX - INT_MIN from overflowing.
    if (static_cast<long long>(c.hi) - c.lo < 10) {
      EXPECT_EQ(low, c.lo) << c.lo << ".." << c.hi;
      EXPECT_EQ(high, c.hi) << c.lo << ".." << c.hi;
    }
  }
}

TEST(Random, UniformIsEvenOverARange) {
  Random random(99);
  std::map<int, int> counts;
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) ++counts[random.uniform(1, 6)];
  // Chi-square with 5 degrees of freedom; 20.5 is the 0.1 % point.
  double chi = 0;
  for (const auto& [value, count] : counts) {
    double expected = draws / 6.0;
    chi += (count - expected) * (count - expected) / expected;
  }
  // A value never drawn has no entry in counts and so adds nothing to chi; this catches it.
  EXPECT_EQ(counts.size(), 6u);
  EXPECT_LT(chi, 20.5);
}

TEST(Random, UnitIsInHalfOpenInterval) {
  Random random(5);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    double u = random.unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    sum += u;
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}
