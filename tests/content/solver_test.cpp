// Reasoning solver and exhaustive counter on small hand-made grids.
#include <gtest/gtest.h>

#include "grid_text.hpp"
#include "logical_solver.hpp"
#include "solution_counter.hpp"

namespace {

using puzzlegen::Grid;
using puzzlegen::Level;
using puzzlegen::Outcome;
using puzzlegen::searchSolutions;
using puzzlegen::solveLogically;

struct SolverCase {
  const char* name;
  std::vector<std::string> rows;
  int solutions;  // counted up to 2
  Outcome simple;
  Outcome harder;
};

void PrintTo(const SolverCase& param, std::ostream* os) { *os << param.name; }

// True when every filled cell of the partial grid agrees with the full one.
bool agreesWith(const Grid& partial, const Grid& full) {
  for (int r = 0; r < partial.size(); ++r) {
    for (int c = 0; c < partial.size(); ++c) {
      if (partial.at(r, c) != puzzlegen::Cell::Empty && partial.at(r, c) != full.at(r, c)) {
        return false;
      }
    }
  }
  return true;
}

class HandMadeGrid : public testing::TestWithParam<SolverCase> {};

TEST_P(HandMadeGrid, CountAndReasoningAgree) {
  const SolverCase& param = GetParam();
  const Grid puzzle = gridFromRows(param.rows);
  const puzzlegen::SolutionSearch search = searchSolutions(puzzle, 2);
  ASSERT_EQ(search.count, param.solutions);

  const auto simple = solveLogically(puzzle, Level::Simple);
  const auto harder = solveLogically(puzzle, Level::Harder);
  EXPECT_EQ(simple.outcome, param.simple);
  EXPECT_EQ(harder.outcome, param.harder);
  EXPECT_EQ(simple.harder_steps, 0);
  if (param.simple == Outcome::Stalled && param.harder == Outcome::Solved) {
    EXPECT_GT(harder.harder_steps, 0);
  }
  if (search.count == 1) {
    // Reasoning only ever sets cells that the one solution forces, even when it stalls.
    EXPECT_TRUE(agreesWith(simple.grid, *search.first));
    EXPECT_TRUE(agreesWith(harder.grid, *search.first));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Solver, HandMadeGrid,
    testing::Values(SolverCase{"no_solution",
                               {"1.....", "......", ".1.0..", ".1....", "..0...", "....00"},
                               0,
                               Outcome::Stalled,
                               Outcome::Contradiction},
                    SolverCase{"given_three_in_a_row",
                               {"000...", "......", "......", "......", "......", "......"},
                               0,
                               Outcome::Contradiction,
                               Outcome::Contradiction},
                    SolverCase{"two_solutions",
                               {"010.10", "10..10", "..1001", "0.0101", ".0.0..", "..10.1"},
                               2,
                               Outcome::Stalled,
                               Outcome::Stalled},
                    SolverCase{"simple_steps_suffice",
                               {"...11.", "1..11.", "1.....", "..1.1.", "......", ".1...."},
                               1,
                               Outcome::Solved,
                               Outcome::Solved},
                    // The lookahead settles this one by counts and triples alone.
                    SolverCase{"needs_line_lookahead",
                               {".1....", "..01..", "..01..", ".....1", "..1.0.", "....0."},
                               1,
                               Outcome::Stalled,
                               Outcome::Solved},
                    // Without the rule that rows differ, the first and third rows could each be
                    // filled two ways.
                    SolverCase{"needs_rows_to_differ",
                               {"01.0.1", "011001", "10.1.0", "010110", "101001", "100110"},
                               1,
                               Outcome::Stalled,
                               Outcome::Solved}),
    [](const auto& test) { return std::string(test.param.name); });

struct CountCase {
  int n;
  int limit;
  int expected;
};

void PrintTo(const CountCase& param, std::ostream* os) {
  *os << param.n << "x" << param.n << " up to " << param.limit;
}

class EmptyGrid : public testing::TestWithParam<CountCase> {};

TEST_P(EmptyGrid, CountsAllSolutionsUpToTheLimit) {
  EXPECT_EQ(searchSolutions(Grid(GetParam().n), GetParam().limit).count, GetParam().expected);
}

// 72 and 4140 are the known numbers of finished 4x4 and 6x6 grids (90 and 11222 if equal
// rows and columns were allowed).
INSTANTIATE_TEST_SUITE_P(Counter, EmptyGrid,
                         testing::Values(CountCase{4, 1000, 72}, CountCase{6, 20000, 4140},
                                         CountCase{8, 2, 2}, CountCase{8, 0, 0}),
                         [](const auto& test) {
                           return "side" + std::to_string(test.param.n) + "_limit" +
                                  std::to_string(test.param.limit);
                         });

}  // namespace
