// Making puzzles: random solutions, then givens removed while the puzzle stays at its level.
#include "generator.hpp"

#include <set>
#include <stdexcept>
#include <string>

#include "line_catalog.hpp"
#include "row_stack.hpp"
#include "solution_counter.hpp"

namespace puzzlegen {

namespace {

std::string solutionKey(const Grid& solution) {
  std::string key;
  for (int r = 0; r < solution.size(); ++r) {
    for (int c = 0; c < solution.size(); ++c) key += solution.at(r, c) == Cell::One ? '1' : '0';
  }
  return key;
}

}  // namespace

Grid randomSolution(int n, Rng& rng) {
  const std::vector<LineMask> lines = validLines(n);
  // Random rows that fit the ones above; a dead end starts over, which is rare enough to be
  // cheaper than backtracking and keeps the draw simple.
  for (;;) {
    RowStack stack(n);
    while (!stack.isFull()) {
      std::vector<LineMask> fits;
      for (const LineMask line : lines) {
        if (stack.accepts(line)) fits.push_back(line);
      }
      if (fits.empty()) break;
      stack.push(fits[uniformDraw(rng, 0, fits.size() - 1)]);
    }
    if (stack.isFull() && stack.columnsDistinct()) return stack.toGrid();
  }
}

std::optional<Grid> carvePuzzle(const Grid& solution, Level level, Rng& rng) {
  const int n = solution.size();
  std::vector<int> order(static_cast<std::size_t>(n) * n);
  for (int i = 0; i < n * n; ++i) order[i] = i;
  shuffleInPlace(order, rng);

  Grid givens = solution;
  for (const int cell : order) {
    Grid trial = givens;
    trial.set(cell / n, cell % n, Cell::Empty);
    if (solveLogically(trial, level).outcome == Outcome::Solved) givens = trial;
  }
  if (level == Level::Harder && solveLogically(givens, Level::Simple).outcome == Outcome::Solved) {
    return std::nullopt;
  }
  // Every step of the reasoning is forced by the rules, so a solved grid has no rival; the
  // exhaustive count guards that claim.
  if (searchSolutions(givens, 2).count != 1) {
    throw std::logic_error("reasoning solved a puzzle that has more than one solution");
  }
  return givens;
}

std::vector<Puzzle> generatePuzzles(std::uint64_t seed, int count_per_level) {
  if (count_per_level > kMaxCountPerLevel) {
    throw std::invalid_argument("too many puzzles per level for distinct 6x6 solutions");
  }
  Rng rng(seed);
  std::set<std::string> used;
  std::vector<Puzzle> puzzles;
  for (int i = 0; i < count_per_level; ++i) {
    const int n = i % 2 == 0 ? 6 : 8;
    for (const Level level : {Level::Simple, Level::Harder}) {
      for (;;) {
        Grid solution = randomSolution(n, rng);
        const std::string key = solutionKey(solution);
        if (used.contains(key)) continue;
        std::optional<Grid> givens = carvePuzzle(solution, level, rng);
        if (!givens) continue;
        used.insert(key);
        puzzles.push_back(Puzzle{level, std::move(*givens), std::move(solution)});
        break;
      }
    }
  }
  return puzzles;
}

}  // namespace puzzlegen
