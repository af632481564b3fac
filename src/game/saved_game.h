// The saved game of a puzzle as the rules see it: its grid, step, time, counters and animals.
#pragma once

#include <optional>

#include "game/animal_pair.h"
#include "game/grid.h"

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
  bool operator==(const SavedGame&) const = default;
};

}  // namespace bb
