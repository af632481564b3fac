// Generator: portable draws, valid random solutions, puzzles at their level, reproducible runs.
#include "generator.hpp"

#include <gtest/gtest.h>

#include <set>

#include "puzzle_record.hpp"
#include "rules.hpp"
#include "solution_counter.hpp"

namespace {

using puzzlegen::Level;
using puzzlegen::Outcome;
using puzzlegen::Rng;

// Both bounds are inclusive, so {0, 0} is a range of one value.
struct DrawRange {
  std::uint64_t lo;
  std::uint64_t hi;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing parameter as
// "1..7" instead of as raw bytes.
void PrintTo(const DrawRange& param, std::ostream* os) { *os << param.lo << ".." << param.hi; }

class UniformDraw : public testing::TestWithParam<DrawRange> {};

TEST_P(UniformDraw, StaysInRangeAndReachesEveryValue) {
  const auto [lo, hi] = GetParam();
  Rng rng(42);
  std::set<std::uint64_t> seen;
  // The widest range tested has 64 values, so 2000 draws give each about 31 chances, and with the
  // fixed seed a missed value points to the draw, not to bad luck.
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t x = puzzlegen::uniformDraw(rng, lo, hi);
    ASSERT_GE(x, lo);
    ASSERT_LE(x, hi);
    seen.insert(x);
  }
  // Since the draws were held within the bounds above, an equal count means no value was left out:
  // 1063 - 1000 + 1 = 64.
  EXPECT_EQ(seen.size(), hi - lo + 1);
}

INSTANTIATE_TEST_SUITE_P(Generator, UniformDraw,
                         testing::Values(DrawRange{0, 0}, DrawRange{0, 1}, DrawRange{1, 7},
                                         DrawRange{1000, 1063}),
                         [](const auto& test) {
                           // Test names may hold only letters, digits and underscores, hence
                           // "1000_to_1063" and not the ".." of PrintTo.
                           return std::to_string(test.param.lo) + "_to_" +
                                  std::to_string(test.param.hi);
                         });

TEST(Generator, RandomSolutionsKeepTheRules) {
  // One generator runs on through the three sizes, so the 150 solutions come from successive
  // states and not from the same start.
  Rng rng(7);
  for (const int n : {4, 6, 8}) {
    for (int i = 0; i < 50; ++i) {
      EXPECT_TRUE(puzzlegen::isValidSolution(puzzlegen::randomSolution(n, rng))) << n;
    }
  }
}

TEST(Generator, PuzzlesStayWithinTheirLevel) {
  const auto puzzles = puzzlegen::generatePuzzles(99, 6);
  // A count of 6 yields 12 puzzles, two for each unit asked.
  ASSERT_EQ(puzzles.size(), 12u);
  std::set<std::string> solutions;
  for (const auto& puzzle : puzzles) {
    EXPECT_TRUE(puzzlegen::isValidSolution(puzzle.solution));
    EXPECT_EQ(puzzlegen::searchSolutions(puzzle.givens, 2).count, 1);
    const auto simple = puzzlegen::solveLogically(puzzle.givens, Level::Simple);
    const auto harder = puzzlegen::solveLogically(puzzle.givens, Level::Harder);
    // This checks both directions: a Simple puzzle must yield to the simple solver, and a Harder
    // one must defeat it.
    EXPECT_EQ(simple.outcome == Outcome::Solved, puzzle.difficulty == Level::Simple);
    ASSERT_EQ(harder.outcome, Outcome::Solved);
    EXPECT_EQ(harder.grid, puzzle.solution);
    solutions.insert(puzzlegen::puzzleCodes(puzzle.solution));
  }
  // The set drops equal solutions, so equal sizes mean that no two puzzles share one.
  EXPECT_EQ(solutions.size(), puzzles.size());
}

TEST(Generator, SameSeedSameDatabaseAndMorePuzzlesOnlyAppend) {
  const std::string few = puzzlegen::databaseText(puzzlegen::generatePuzzles(5, 3));
  EXPECT_EQ(few, puzzlegen::databaseText(puzzlegen::generatePuzzles(5, 3)));
  EXPECT_NE(few, puzzlegen::databaseText(puzzlegen::generatePuzzles(6, 3)));

  // A later, larger run keeps every earlier puzzle at its id, so saved games stay valid.
  const auto more = puzzlegen::generatePuzzles(5, 5);
  // The run of 3 holds 6 puzzles and the run of 5 holds 10, so the first 6 of the larger run must
  // give the same text as the whole smaller one.
  const std::string prefix = puzzlegen::databaseText({more.begin(), more.begin() + 6});
  EXPECT_EQ(few, prefix);
}

}  // namespace
