// The saved game of a puzzle, game%04d.json: its grid, step, time, counters and animals.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "game/animal_pair.h"
#include "game/grid.h"

namespace pf {
class Files;
class JsonStore;
}  // namespace pf

namespace bb {

struct SavedGame {
  Grid step;
  std::optional<int> puzzle_step;  // not written until the first change
  int playtime = 0;                // whole seconds
  int finished = 0;
  int used_hints = 0;
  int used_check = 0;
  int used_erases = 0;
  AnimalPair animals;
  nlohmann::json others = nlohmann::json::object();  // keys this build does not know, kept

  nlohmann::json toJson() const;
};

// A saved game read from its table, keys that are absent taken from defaults (whose step
// gives the number of cells). Nothing when the table cannot be used: not an object, a known
// key of the wrong type or out of range, or a grid shorter than the board or holding a code
// that is none. addedDefaults tells whether any key was absent.
std::optional<SavedGame> parseSavedGame(const nlohmann::json& table, const SavedGame& defaults,
                                        bool* addedDefaults = nullptr);

// The first cells codes of a grid array; nothing when it is shorter or holds anything else.
std::optional<Grid> parseGrid(const nlohmann::json& array, size_t cells);

class SavedGameFile {
 public:
  SavedGameFile(const pf::JsonStore& store, const pf::Files& files, int pzlId);

  // The saved game on disk, or nothing when it is missing or cannot be used.
  std::optional<SavedGame> read(const SavedGame& defaults) const;
  // The saved game on disk, or a new one when it is missing or cannot be used; when a key had
  // to be filled in from the defaults, the file is written at once.
  SavedGame loadOrCreate(const SavedGame& defaults) const;
  void write(const SavedGame& game) const;
  void remove() const;

 private:
  const pf::JsonStore& store_;
  const pf::Files& files_;
  int pzlId_;
};

}  // namespace bb
