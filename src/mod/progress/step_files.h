// The step files of a puzzle, game%04d_%03d.json, over the JSON store: one snapshot of the grid
// per step.
#pragma once

#include "game/progress_stores.h"

namespace pf {
class Files;
class JsonStore;
}  // namespace pf

namespace bb {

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
};

}  // namespace bb
