// Writing, reading and deleting the step files of a puzzle.
#include "mod/progress/step_files.h"

#include <algorithm>
#include <functional>

#include "mod/progress/progress_files.h"
#include "mod/progress/saved_game_file.h"
#include "platform/files.h"
#include "platform/json_store.h"

namespace bb {

// Keeps one snapshot of a puzzle's grid per step on disk, with two shortcuts in memory: the list
// of step numbers and the last grid written. Reads and listings answer from these when they can
// and go to disk otherwise. Writing and removing keep both in line with the disk, and drop the
// list when the outcome is uncertain. The store and files are held by reference, so they must
// outlive this object.
StepFiles::StepFiles(const pf::JsonStore& store, const pf::Files& files, int pzlId, size_t cells)
    : store_(store), files_(files), pzlId_(pzlId), cells_(cells) {}

void StepFiles::write(int step, const Grid& grid) {
  // Dropped before the save, so that after a failed one read() goes to the disk instead of
  // returning an older grid.
  lastWritten_.reset();
  if (!store_.save(stepFileName(pzlId_, step), nlohmann::json{{"step", grid}})) {
    numbers_.reset();
    return;
  }
  lastWritten_.emplace(step, grid);
  // With no list yet there is nothing to update: the next numbers() call lists the folder.
  if (!numbers_) return;
  // The list runs downwards, so this finds the first number not above step: with 5, 3, 1 and step
  // 4 it stops at 3, and 4 goes in before it. Rewriting step 3 finds 3 itself and adds no
  // duplicate.
  const auto at = std::lower_bound(numbers_->begin(), numbers_->end(), step, std::greater<>());
  if (at == numbers_->end() || *at != step) numbers_->insert(at, step);
}

std::optional<Grid> StepFiles::read(int step) const {
  if (lastWritten_ && lastWritten_->first == step) return lastWritten_->second;
  auto table = store_.load(stepFileName(pzlId_, step));
  if (!table || !table->is_object()) return std::nullopt;
  auto it = table->find("step");
  if (it == table->end()) return std::nullopt;
  return parseGrid(*it, cells_);
}

std::vector<int> StepFiles::numbers() const {
  if (!numbers_) numbers_ = listStepNumbers(files_, pzlId_);
  return *numbers_;
}

void StepFiles::remove(int step) {
  // Forgotten even if the removal then fails; otherwise read() could still return the grid of a
  // deleted file.
  if (lastWritten_ && lastWritten_->first == step) lastWritten_.reset();
  if (pf::Files::removeFile(files_.documentsPath(stepFileName(pzlId_, step)))) {
    if (numbers_) std::erase(*numbers_, step);
  } else {
    numbers_.reset();
  }
}

}  // namespace bb
