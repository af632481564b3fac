// The puzzle database as the game reads it: records of text values and one-character cell codes.
#include "puzzle_record.hpp"

#include <nlohmann/json.hpp>

namespace puzzlegen {

namespace {

// Turns puzzles into JSON text by giving each cell a one-character code, joining the codes row by
// row and putting both strings of a puzzle into one record. A given's code depends on the given
// alone, so the two strings agree there and differ only in the other cells, whose code comes from
// the second grid.
char code(Cell given, Cell value) {
  if (given == Cell::Zero) return '9';
  if (given == Cell::One) return '8';
  switch (value) {
    case Cell::Zero:
      return '0';
    case Cell::One:
      return '1';
    case Cell::Empty:
      break;
  }
  return ' ';
}

std::string codes(const Grid& givens, const Grid& values) {
  std::string text;
  const int n = givens.size();
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      if (!text.empty()) text += ',';
      text += code(givens.at(r, c), values.at(r, c));
    }
  }
  return text;
}

}  // namespace

// With a blank second grid every cell without a given becomes a space, so given 1, empty, given 0
// reads "8, ,9".
std::string puzzleCodes(const Grid& givens) { return codes(givens, Grid(givens.size())); }

std::string solutionCodes(const Grid& givens, const Grid& solution) {
  return codes(givens, solution);
}

std::string databaseText(const std::vector<Puzzle>& puzzles) {
  std::string text = "[\n";
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    const Puzzle& puzzle = puzzles[i];
    // The ordered type keeps the keys as listed; plain json would sort them by name.
    const nlohmann::ordered_json record = {
        {"pzl_id", std::to_string(i + 1)},
        {"difficulty", std::to_string(static_cast<int>(puzzle.difficulty))},
        {"boxes", std::to_string(puzzle.givens.size())},
        {"grid_puzzle", puzzleCodes(puzzle.givens)},
        {"grid_solution", solutionCodes(puzzle.givens, puzzle.solution)},
    };
    text += record.dump();
    text += i + 1 < puzzles.size() ? ",\n" : "\n";
  }
  text += "]\n";
  return text;
}

}  // namespace puzzlegen
