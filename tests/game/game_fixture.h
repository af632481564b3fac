// A small 6 x 6 puzzle and a temporary documents directory for the game's rule tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "../platform/scratch_dir.h"
#include "mod/progress/progress_files.h"
#include "platform/files.h"
#include "platform/json_store.h"
#include "platform/random.h"
#include "game/game_rules.h"

namespace bb::test {

// Solution: alternating values, (row + column) even is 0. Every fifth cell (0, 5, 10, ...) is
// given; the other 28 cells start empty.
inline bool isGivenCell(size_t i) { return i % 5 == 0; }
inline std::string solutionValue(size_t i) { return ((i / 6 + i % 6) % 2 == 0) ? "0" : "1"; }
inline std::string givenCode(size_t i) { return solutionValue(i) == "0" ? "9" : "8"; }

inline PuzzleGrids sixBySix() {
  std::string puzzle, solution;
  for (size_t i = 0; i < 36; ++i) {
    if (i) puzzle += ",", solution += ",";
    puzzle += isGivenCell(i) ? givenCode(i) : " ";
    solution += isGivenCell(i) ? givenCode(i) : solutionValue(i);
  }
  return *splitGrids({puzzle, solution}, 6);
}

// The player's grid with every open cell solved, then the listed cells set to other codes.
inline Grid solvedExcept(const std::vector<std::pair<size_t, std::string>>& changes) {
  Grid g = sixBySix().state_solution;
  for (const auto& [i, c] : changes) g[i] = c;
  return g;
}

inline std::string opposite(size_t i) { return solutionValue(i) == "0" ? "1" : "0"; }

class GameFixture : public ::testing::Test {
 protected:
  static constexpr int kPzl = 12;
  ScratchDir dir;
  pf::Files files{dir.path(), dir.path(), dir.path()};
  pf::JsonStore store{files};
  pf::Random random{7};
  int puzzle_step = -1;
  AnimalPair drawn{3, 5};

  std::unique_ptr<GameRules> enter(PuzzleGrids grids = sixBySix()) {
    auto rules = std::make_unique<GameRules>(store, files, random, kPzl, std::move(grids), drawn,
                                             puzzle_step);
    rules->hideLayers();
    rules->restoreHistoryControls();
    return rules;
  }
  // Writes a file as it might be found on disk, bypassing the store.
  void put(const std::string& name, const std::string& text) { dir.write(name, text); }
  void putSaved(const nlohmann::json& table) { put(savedGameName(kPzl), table.dump()); }
  void putStep(int step, const Grid& grid) {
    put(stepFileName(kPzl, step), nlohmann::json{{"step", grid}}.dump());
  }
  std::vector<int> steps() const { return listStepNumbers(files, kPzl); }
  nlohmann::json saved() const { return store.load(savedGameName(kPzl)).value_or(nullptr); }
  Grid stepGrid(int step) const {
    auto t = store.load(stepFileName(kPzl, step));
    return t ? (*t)["step"].get<Grid>() : Grid{};
  }
  bool savedExists() const { return pf::Files::exists(files.documentsPath(savedGameName(kPzl))); }
};

}  // namespace bb::test
