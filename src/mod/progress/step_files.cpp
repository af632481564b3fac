// Writing, reading and deleting the step files of a puzzle.
#include "mod/progress/step_files.h"

#include "mod/progress/progress_files.h"
#include "mod/progress/saved_game_file.h"
#include "platform/files.h"
#include "platform/json_store.h"

namespace bb {

StepFiles::StepFiles(const pf::JsonStore& store, const pf::Files& files, int pzlId, size_t cells)
    : store_(store), files_(files), pzlId_(pzlId), cells_(cells) {}

void StepFiles::write(int step, const Grid& grid) {
  store_.save(stepFileName(pzlId_, step), nlohmann::json{{"step", grid}});
}

std::optional<Grid> StepFiles::read(int step) const {
  auto table = store_.load(stepFileName(pzlId_, step));
  if (!table || !table->is_object()) return std::nullopt;
  auto it = table->find("step");
  if (it == table->end()) return std::nullopt;
  return parseGrid(*it, cells_);
}

std::vector<int> StepFiles::numbers() const { return listStepNumbers(files_, pzlId_); }

void StepFiles::remove(int step) {
  pf::Files::removeFile(files_.documentsPath(stepFileName(pzlId_, step)));
}

}  // namespace bb
