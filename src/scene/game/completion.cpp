// The end of a solved game: its counters for the results, the best time, and the files gone.
#include "platform/json_store.h"
#include "scene/game/best_times.h"
#include "scene/game/game_rules.h"

namespace bb {

GameResults GameRules::complete(const std::string& highscore,
                                std::optional<nlohmann::json>& stats) {
  GameResults results{"-", "-"};
  if (auto onDisk = savedFile_.read(defaults(saved_.animals))) {
    results.hints = std::to_string(onDisk->used_hints);
    results.erases = std::to_string(onDisk->used_erases);
  }
  savedFile_.remove();
  if (stats && stats->is_object()) {
    recordBestTime(*stats, pzlId_, highscore);
    store_.save("stats.json", *stats);
  }
  steps_.removeAll();
  puzzle_step_ = 0;
  return results;
}

void GameRules::viewSolvedBoard() {
  controls_.solution = SolutionControl::ShowDisabled;
  controls_.reset = controls_.redo = controls_.undo = controls_.hint = false;
  controls_.check = controls_.erase = controls_.explanation = false;
  controls_.boardLocked = true;
}

}  // namespace bb
