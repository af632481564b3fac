// The step files of a puzzle, game%04d_%03d.json, over the JSON store: one snapshot of the grid
// per step.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "game/progress_stores.h"

namespace pf {
class Files;
class JsonStore;
}  // namespace pf

namespace bb {

// A visit's files change only through this store, so it lists the documents folder once and
// remembers the step it wrote last: a move neither lists the folder nor reads back its own step.
class StepFiles : public StepStore {
 public:
  StepFiles(const pf::JsonStore& store, const pf::Files& files, int pzlId, size_t cells);

  void write(int step, const Grid& grid) override;
  std::optional<Grid> read(int step) const override;
  std::vector<int> numbers() const override;
  void remove(int step) override;

 private:
  const pf::JsonStore& store_;
  const pf::Files& files_;
  int pzlId_;
  size_t cells_;
  // The step numbers on disk, highest first; unknown until listed, and again after a write or
  // removal that failed.
  mutable std::optional<std::vector<int>> numbers_;
  std::optional<std::pair<int, Grid>> lastWritten_;
};

}  // namespace bb
