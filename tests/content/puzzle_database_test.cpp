// The shipped puzzle database: record format, cell codes, rules, uniqueness and levels.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generator.hpp"
#include "puzzle_record.hpp"
#include "rules.hpp"
#include "solution_counter.hpp"
#include "test_paths.h"

namespace {

using puzzlegen::Cell;
using puzzlegen::Grid;
using puzzlegen::Level;
using puzzlegen::Outcome;

// The seed named in the generator's command line comment.
constexpr std::uint64_t kShippedSeed = 1213;

// One record once decode has accepted it. Both grids have side 6 or 8, and each cell filled in
// givens holds the same value in solution, since decode writes both from one cell value.
struct Decoded {
  std::string id;
  int difficulty;
  Grid givens;
  Grid solution;
};

const char* const kKeys[] = {"pzl_id", "difficulty", "boxes", "grid_puzzle", "grid_solution"};

// Splits "c,c,...,c" into n*n one-character codes; nothing when the layout is off.
std::optional<std::string> cellCodes(const std::string& text, int n) {
  // n*n codes need n*n - 1 commas between them, so side 6 takes 71 characters and side 8 takes
  // 127.
  if (text.size() != static_cast<std::size_t>(2 * n * n - 1)) return std::nullopt;
  std::string codes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Codes sit at even offsets and commas at odd ones. The codes themselves are not judged here;
    // decode rejects the ones it does not know.
    if (i % 2 == 1 && text[i] != ',') return std::nullopt;
    if (i % 2 == 0) codes += text[i];
  }
  return codes;
}

// Checks one record and decodes it; the error names what is wrong.
std::optional<Decoded> decode(const nlohmann::json& record, std::size_t position,
                              std::string& error) {
  // Together with the check of each key below, the exact count rules out extra keys. Both checks
  // come before the text lambda, because get<std::string>() throws on a value that is not a
  // string.
  if (!record.is_object() || record.size() != std::size(kKeys)) {
    error = "not an object with five keys";
    return std::nullopt;
  }
  for (const char* key : kKeys) {
    if (!record.contains(key) || !record[key].is_string()) {
      error = std::string("missing or not text: ") + key;
      return std::nullopt;
    }
  }
  const auto text = [&](const char* key) { return record[key].get<std::string>(); };
  // Positions count from 1, so ids run without gaps or duplicates in file order. The comparison is
  // textual: "01" is refused at position 1.
  if (text("pzl_id") != std::to_string(position)) {
    error = "pzl_id " + text("pzl_id") + " at position " + std::to_string(position);
    return std::nullopt;
  }
  const std::string difficulty = text("difficulty");
  const std::string boxes = text("boxes");
  if ((difficulty != "1" && difficulty != "2") || (boxes != "6" && boxes != "8")) {
    error = "difficulty " + difficulty + ", boxes " + boxes;
    return std::nullopt;
  }
  const int n = boxes == "6" ? 6 : 8;
  const auto puzzle = cellCodes(text("grid_puzzle"), n);
  const auto solution = cellCodes(text("grid_solution"), n);
  if (!puzzle || !solution) {
    error = "grid strings are not n*n codes joined by commas";
    return std::nullopt;
  }
  Decoded decoded{text("pzl_id"), difficulty == "1" ? 1 : 2, Grid(n), Grid(n)};
  for (int i = 0; i < n * n; ++i) {
    const char given = (*puzzle)[i];
    const char value = (*solution)[i];
    // Puzzle codes '8' and '9' mark a given one and a given zero; a space marks a cell the player
    // fills.
    const bool is_given = given == '8' || given == '9';
    if (!is_given && given != ' ') {
      error = "puzzle code '" + std::string(1, given) + "' at cell " + std::to_string(i + 1);
      return std::nullopt;
    }
    // A given must appear in the solution with its own code, while other cells take '0' or '1'.
    // For a given '8', the solution code '1' is refused although both stand for a one.
    if (is_given ? value != given : (value != '0' && value != '1')) {
      error = "solution code '" + std::string(1, value) + "' at cell " + std::to_string(i + 1);
      return std::nullopt;
    }
    const Cell cell = value == '1' || value == '8' ? Cell::One : Cell::Zero;
    decoded.solution.set(i / n, i % n, cell);
    if (is_given) decoded.givens.set(i / n, i % n, cell);
  }
  return decoded;
}

class PuzzleDatabase : public testing::Test {
 protected:
  // Runs once before the suite's first test, so the file is read and decoded a single time. Bad
  // records are collected, not asserted here, which lets the format test list them all.
  static void SetUpTestSuite() {
    std::ifstream file(::test::sourceDir() + "/resources/data/puzzles.json", std::ios::binary);
    std::stringstream buffer;
    buffer << file.rdbuf();
    text_ = buffer.str();
    // With exceptions turned off, bad JSON yields a discarded value that is not an array. A
    // missing file leaves the text empty and ends in the same branch.
    const nlohmann::json json = nlohmann::json::parse(text_, nullptr, false);
    if (!json.is_array()) {
      errors_.push_back("puzzles.json is missing or not a JSON array");
      return;
    }
    for (std::size_t k = 0; k < json.size(); ++k) {
      std::string error;
      if (auto record = decode(json[k], k + 1, error)) {
        records_.push_back(std::move(*record));
      } else {
        errors_.push_back("record " + std::to_string(k + 1) + ": " + error);
      }
    }
  }

  // The lists are static and set-up appends to them, so without clearing, a repeated run in one
  // process would hold each record twice.
  static void TearDownTestSuite() {
    records_.clear();
    errors_.clear();
  }

  static std::string text_;
  static std::vector<Decoded> records_;
  static std::vector<std::string> errors_;
};

std::string PuzzleDatabase::text_;
std::vector<Decoded> PuzzleDatabase::records_;
std::vector<std::string> PuzzleDatabase::errors_;

TEST_F(PuzzleDatabase, RecordsFollowTheFormat) {
  for (const auto& error : errors_) ADD_FAILURE() << error;
  EXPECT_FALSE(records_.empty());
}

TEST_F(PuzzleDatabase, SolutionsKeepTheRulesAndAreUnique) {
  // Decoding errors mean that records_ lacks some puzzles, so the checks on content stop here and
  // leave the report to the format test.
  ASSERT_TRUE(errors_.empty());
  std::set<std::string> solutions;
  for (const auto& record : records_) {
    EXPECT_TRUE(puzzlegen::isValidSolution(record.solution)) << record.id;
    // A limit of 2 is enough to tell one solution from several without counting the rest.
    const auto search = puzzlegen::searchSolutions(record.givens, 2);
    EXPECT_EQ(search.count, 1) << record.id;
    // Inserting into the set fails for a repeated solution, so two puzzles may not share one even
    // if their givens differ.
    EXPECT_TRUE(solutions.insert(puzzlegen::puzzleCodes(record.solution)).second)
        << "solution of " << record.id << " is shared";
  }
}

TEST_F(PuzzleDatabase, EachPuzzleIsSolvableAtItsLevelAndNotBelow) {
  ASSERT_TRUE(errors_.empty());
  for (const auto& record : records_) {
    const auto simple = puzzlegen::solveLogically(record.givens, Level::Simple);
    const auto harder = puzzlegen::solveLogically(record.givens, Level::Harder);
    // Comparing two booleans tests both directions: difficulty 1 must yield to simple reasoning,
    // and difficulty 2 must not.
    EXPECT_EQ(simple.outcome == Outcome::Solved, record.difficulty == 1) << record.id;
    EXPECT_EQ(harder.outcome, Outcome::Solved) << record.id;
    EXPECT_EQ(harder.grid, record.solution) << record.id;
  }
}

TEST_F(PuzzleDatabase, EachDifficultyHasEnoughOfBothSizesAndTheHarderOneFewerGivens) {
  ASSERT_TRUE(errors_.empty());
  std::map<int, int> per_difficulty;
  std::map<std::pair<int, int>, std::pair<int, int>> per_kind;  // -> (count, givens)
  for (const auto& record : records_) {
    ++per_difficulty[record.difficulty];
    // The key is difficulty and side. A new entry starts as (0, 0), so the references can be added
    // to straight away.
    auto& [count, givens] = per_kind[{record.difficulty, record.givens.size()}];
    ++count;
    givens += record.givens.filledCount();
  }
  // Indexing the map gives 0 for an absent difficulty, which then fails the comparison.
  for (const int difficulty : {1, 2}) EXPECT_GE(per_difficulty[difficulty], 200) << difficulty;
  for (const int n : {6, 8}) {
    const auto [count_1, givens_1] = per_kind[{1, n}];
    const auto [count_2, givens_2] = per_kind[{2, n}];
    // These stop the test before the averages below divide by zero.
    ASSERT_GT(count_1, 0) << n;
    ASSERT_GT(count_2, 0) << n;
    // Averages are compared because the counts may differ. The casts keep the fraction: 104 / 10
    // and 106 / 10 would both be 10 as integers.
    EXPECT_LT(static_cast<double>(givens_2) / count_2, static_cast<double>(givens_1) / count_1)
        << n;
  }
}

TEST_F(PuzzleDatabase, IsWhatTheGeneratorMakesForTheShippedSeed) {
  ASSERT_TRUE(errors_.empty());
  // The generator takes a count per level and there are two levels, so 400 records mean 200 each.
  // An odd total would be cut by the halving.
  ASSERT_EQ(records_.size() % 2, 0u);
  const int count_per_level = static_cast<int>(records_.size() / 2);
  // The raw text is compared, not the decoded records, so spacing and key order count too. That is
  // why the file is opened in binary mode.
  EXPECT_EQ(text_,
            puzzlegen::databaseText(puzzlegen::generatePuzzles(kShippedSeed, count_per_level)));
}

}  // namespace
