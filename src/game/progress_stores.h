// What the rules of a visit keep between visits, as narrow stores: the saved game, the step
// snapshots and the best times. The JSON-backed ones live in src/mod/progress.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/grid.h"
#include "game/saved_game.h"

namespace bb {

// The saved game of one puzzle.
class SavedGameStore {
 public:
  virtual ~SavedGameStore() = default;
  // The saved game, keys it lacks taken from defaults (whose step gives the number of cells);
  // nothing when there is none or it cannot be used. filledIn, when given, tells whether any
  // key was lacking.
  virtual std::optional<SavedGame> read(const SavedGame& defaults, bool* filledIn) = 0;
  virtual void write(const SavedGame& game) = 0;
  virtual void remove() = 0;
};

// Step files are read back by names of at most nine digits: the history ends here.
constexpr int kLastStep = 999'999'999;
// The step after step, or the last one again once the history is that long.
constexpr int nextStep(int step) { return step < kLastStep ? step + 1 : kLastStep; }

// The grid snapshots of one puzzle's history, one per step number.
class StepStore {
 public:
  virtual ~StepStore() = default;
  virtual void write(int step, const Grid& grid) = 0;
  // The grid of a step; nothing when it is missing or cannot be used.
  virtual std::optional<Grid> read(int step) const = 0;
  // The step numbers kept, highest first.
  virtual std::vector<int> numbers() const = 0;
  virtual void remove(int step) = 0;
};

// The best times of the solved puzzles.
class BestTimeStore {
 public:
  virtual ~BestTimeStore() = default;
  // Keeps time as the puzzle's best time unless a shorter one is kept. False when the time
  // could not be written (a full disk): the solved game is then kept instead of lost.
  virtual bool record(int pzlId, const std::string& time) = 0;
};

struct GameStores {
  SavedGameStore& saved;
  StepStore& steps;
  BestTimeStore& bestTimes;
};

}  // namespace bb
