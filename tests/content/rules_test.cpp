// Rule checks on finished and on partly filled grids, each case breaking one rule only.
#include "rules.hpp"

#include <gtest/gtest.h>

#include "grid_text.hpp"
#include "line_catalog.hpp"

namespace {

using puzzlegen::breaksRules;
using puzzlegen::isValidSolution;

// Shared by both suites below, with opposite senses of expected: true means a valid solution for
// FinishedGrid but a broken rule for PartialGrid.
struct RuleCase {
  const char* name;
  std::vector<std::string> rows;
  bool expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages.
void PrintTo(const RuleCase& param, std::ostream* os) { *os << param.name; }

class FinishedGrid : public testing::TestWithParam<RuleCase> {};

TEST_P(FinishedGrid, IsJudgedByAllThreeRules) {
  EXPECT_EQ(isValidSolution(gridFromRows(GetParam().rows)), GetParam().expected);
}

// Case names become part of the test names, so they must be unique and use only letters, digits
// and underscores. In line_out_of_balance the last row, 110101, has four ones, as has the last
// column. In two_equal_columns the second and fourth columns both read 010110. The grid of
// not_finished is the valid one with its last cell emptied.
INSTANTIATE_TEST_SUITE_P(
    Rules, FinishedGrid,
    testing::Values(
        RuleCase{"valid", {"010011", "011001", "101100", "010110", "101001", "100110"}, true},
        RuleCase{"three_equal_in_a_row",
                 {"111000", "010101", "010110", "101010", "100101", "001011"},
                 false},
        RuleCase{"line_out_of_balance",
                 {"011010", "100101", "010011", "101010", "001101", "110101"},
                 false},
        RuleCase{
            "two_equal_rows", {"010011", "001101", "110010", "001101", "101010", "110100"}, false},
        RuleCase{"two_equal_columns",
                 {"001011", "110100", "101001", "010110", "010101", "101010"},
                 false},
        RuleCase{
            "not_finished", {"010011", "011001", "101100", "010110", "101001", "10011."}, false}),
    [](const auto& test) { return std::string(test.param.name); });

class PartialGrid : public testing::TestWithParam<RuleCase> {};

TEST_P(PartialGrid, BreaksRulesOnlyWhereFilledCellsAlreadyDo) {
  EXPECT_EQ(breaksRules(gridFromRows(GetParam().rows)), GetParam().expected);
}

// The row 11.1.1 already has four ones where six cells allow three, though no three touch. The two
// filled columns both read 010011, which is a fault only because they are complete and equal. The
// rows 01.01. may still become 010011 and 011010, so they break nothing yet.
INSTANTIATE_TEST_SUITE_P(
    Rules, PartialGrid,
    testing::Values(
        RuleCase{"empty", {"......", "......", "......", "......", "......", "......"}, false},
        RuleCase{"three_in_a_column",
                 {"..0...", "..0...", "..0...", "......", "......", "......"},
                 true},
        RuleCase{"more_than_half_ones",
                 {"11.1.1", "......", "......", "......", "......", "......"},
                 true},
        RuleCase{"equal_complete_columns",
                 {"00....", "11....", "00....", "00....", "11....", "11...."},
                 true},
        RuleCase{"equal_unfinished_rows",
                 {"01.01.", "01.01.", "......", "......", "......", "......"},
                 false}),
    [](const auto& test) { return std::string(test.param.name); });

// Length 6 has 20 balanced lines, of which 6 contain a triple; length 8 has 70, of which 36 do.
TEST(LineCatalog, HoldsEveryBalancedLineWithoutTriples) {
  // 14 and 34 are the known numbers of such lines of length 6 and 8.
  EXPECT_EQ(puzzlegen::validLines(6).size(), 14u);
  EXPECT_EQ(puzzlegen::validLines(8).size(), 34u);
}

}  // namespace
