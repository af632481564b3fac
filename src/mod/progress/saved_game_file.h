// The saved game of a puzzle on disk, game%04d.json, over the JSON store: its format, and the
// keys of later builds kept as they are.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>

#include "game/progress_stores.h"
#include "mod/progress/cell_code_json.h"

namespace pf {
class Files;
class JsonStore;
}  // namespace pf

namespace bb {

nlohmann::json savedGameJson(const SavedGame& game, const nlohmann::json& others);

// A saved game read from its table, keys that are absent taken from defaults (whose step
// gives the number of cells). Nothing when the table cannot be used: not an object, or a grid
// shorter than the board or holding a code that is none. A known key of the wrong type or out
// of range takes its default. addedDefaults tells whether any key was absent or defaulted.
std::optional<SavedGame> parseSavedGame(const nlohmann::json& table, const SavedGame& defaults,
                                        bool* addedDefaults = nullptr);

// The first cells codes of a grid array; nothing when it is shorter or holds anything else.
std::optional<Grid> parseGrid(const nlohmann::json& array, size_t cells);

// The puzzles with a saved game in the documents, from one listing of the folder: a check over
// every puzzle asks it before opening a saved game, so that puzzles without one cost no failed
// open each.
std::unordered_set<int> puzzlesWithSavedGame(const pf::Files& files);

// Whether the browser offers to resume the puzzle: its saved game is an object whose finished
// is missing, no number, or other than 1.
bool hasGameToResume(const pf::JsonStore& store, int pzlId);

// The codes of the saved game's grid ("step"), as many as it holds, a cell that is no code read
// as Garbled; nothing without a saved game or a grid.
std::optional<Grid> savedStepCells(const pf::JsonStore& store, int pzlId);
// Deletes the puzzle's saved game and every step file of it.
void deleteSavedProgress(const pf::Files& files, int pzlId);

class SavedGameFile : public SavedGameStore {
 public:
  SavedGameFile(const pf::JsonStore& store, const pf::Files& files, int pzlId);

  std::optional<SavedGame> read(const SavedGame& defaults, bool* filledIn) override;
  void write(const SavedGame& game) override;
  void remove() override;

 private:
  const pf::JsonStore& store_;
  const pf::Files& files_;
  int pzlId_;
  // The keys this build does not know, from the last read, written back with every save.
  nlohmann::json others_ = nlohmann::json::object();
};

}  // namespace bb
