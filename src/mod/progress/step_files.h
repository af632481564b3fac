// The step files of a puzzle, game%04d_%03d.json: one snapshot of the grid per step.
#pragma once

#include <optional>
#include <vector>

#include "game/grid.h"

namespace pf {
class Files;
class JsonStore;
}  // namespace pf

namespace bb {

class StepFiles {
 public:
  StepFiles(const pf::JsonStore& store, const pf::Files& files, int pzlId, size_t cells);

  void write(int step, const Grid& grid) const;
  // The grid of a step; nothing when its file is missing or cannot be used.
  std::optional<Grid> read(int step) const;
  // The step numbers on file, highest first.
  std::vector<int> numbers() const;
  // Deletes the step files numbered from and above.
  void dropFrom(int from) const;
  void removeAll() const;

 private:
  const pf::JsonStore& store_;
  const pf::Files& files_;
  int pzlId_;
  size_t cells_;
};

}  // namespace bb
