// A small 6 x 6 puzzle and the stores, in memory or on disk, for the game's rule tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "game/game_rules.h"
#include "memory_stores.h"
#include "mod/progress/best_times.h"
#include "mod/progress/progress_files.h"
#include "mod/progress/saved_game_file.h"
#include "mod/progress/step_files.h"
#include "platform/files.h"
#include "platform/json_store.h"
#include "platform/random.h"
#include "scratch_dir.h"

namespace bb::test {

// Solution: alternating values, (row + column) even is 0. Every fifth cell (0, 5, 10, ...) is
// given; the other 28 cells start empty.
constexpr CellCode kEmpty = CellCode::Empty, k0 = CellCode::Zero, k1 = CellCode::One;

inline bool isGivenCell(size_t i) { return i % 5 == 0; }
inline CellCode solutionValue(size_t i) { return ((i / 6 + i % 6) % 2 == 0) ? k0 : k1; }
inline CellCode givenCode(size_t i) {
  return solutionValue(i) == k0 ? CellCode::Given0 : CellCode::Given1;
}

inline PuzzleGrids sixBySix() {
  std::string puzzle, solution;
  for (size_t i = 0; i < 36; ++i) {
    if (i) puzzle += ",", solution += ",";
    puzzle += cellCodeText(isGivenCell(i) ? givenCode(i) : kEmpty);
    solution += cellCodeText(isGivenCell(i) ? givenCode(i) : solutionValue(i));
  }
  return *splitGrids({puzzle, solution}, 6);
}

// The player's grid with every open cell solved, then the listed cells set to other codes.
inline Grid solvedExcept(const std::vector<std::pair<size_t, CellCode>>& changes) {
  Grid g = sixBySix().state_solution;
  for (const auto& [i, c] : changes) g[i] = c;
  return g;
}

inline CellCode opposite(size_t i) { return solutionValue(i) == k0 ? k1 : k0; }

// The rules of puzzle kPzl over the stores that a fixture gives, fresh on every entry.
class RulesFixture : public ::testing::Test {
 protected:
  static constexpr int kPzl = 12;
  pf::Random random{7};
  AnimalPair drawn{3, 5};

  virtual GameStores stores() = 0;
  std::unique_ptr<GameRules> enter(PuzzleGrids grids = sixBySix()) {
    return std::make_unique<GameRules>(stores(), random, kPzl, std::move(grids), drawn);
  }
  static SavedGame defaults() {
    SavedGame game;
    game.step = sixBySix().state_puzzle;
    return game;
  }
};

// The rules over stores in memory; a saved game is given as the table a file would hold.
class GameFixture : public RulesFixture {
 protected:
  ChangeLog changes;
  MemorySavedGame savedGame{changes};
  MemorySteps stepStore{changes};
  MemoryBestTimes bestTimes{changes};

  GameStores stores() override { return {savedGame, stepStore, bestTimes}; }
  void putSaved(const nlohmann::json& table) {
    SavedGame fresh = defaults();
    fresh.animals = drawn;
    savedGame.game = parseSavedGame(table, fresh);
  }
  void putStep(int step, const Grid& grid) { stepStore.steps[step] = grid; }
  std::vector<int> steps() const { return stepStore.numbers(); }
  nlohmann::json saved() const {
    return savedGame.game ? savedGameJson(*savedGame.game, nlohmann::json::object())
                          : nlohmann::json();
  }
  Grid stepGrid(int step) const { return stepStore.read(step).value_or(Grid{}); }
  bool savedExists() const { return savedGame.game.has_value(); }
};

// The rules over the JSON-backed stores in a temporary documents directory, for what only
// files can hold: garbled text, keys of later builds.
class DiskGameFixture : public RulesFixture {
 protected:
  ::test::ScratchDir dir;
  pf::Files files{dir.path(), dir.path(), dir.path()};
  pf::JsonStore store{files};
  std::optional<SavedGameFile> savedFile;
  std::optional<StepFiles> stepFiles;
  std::optional<BestTimesFile> bestTimes;

  GameStores stores() override {
    savedFile.emplace(store, files, kPzl);
    stepFiles.emplace(store, files, kPzl, sixBySix().cells());
    bestTimes.emplace(store);
    return {*savedFile, *stepFiles, *bestTimes};
  }
  // Writes a file as it might be found on disk, bypassing the store.
  void put(const std::string& name, const std::string& text) { dir.write(name, text); }
  void putSaved(const nlohmann::json& table) { put(savedGameName(kPzl), table.dump()); }
  void putStep(int step, const Grid& grid) {
    put(stepFileName(kPzl, step), nlohmann::json{{"step", grid}}.dump());
  }
  std::vector<int> steps() const { return listStepNumbers(files, kPzl); }
  nlohmann::json saved() const { return store.load(savedGameName(kPzl)).value_or(nullptr); }
};

}  // namespace bb::test
