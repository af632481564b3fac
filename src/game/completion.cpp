// The end of a solved game: its counters for the results, the best time, and the files gone.
#include "platform/json_store.h"
#include "mod/progress/best_times.h"
#include "game/game_rules.h"

namespace bb {

GameResults GameRules::complete(const std::string& highscore,
                                std::optional<nlohmann::json>& stats) {
  GameResults results{"-", "-"};
  if (auto onDisk = savedFile_.read(defaults(saved_.animals))) {
    results.hints = std::to_string(onDisk->used_hints);
    results.erases = std::to_string(onDisk->used_erases);
  }
  // The best time is written before anything goes, and the saved game goes last: a kill at any
  // point keeps either the game or its best time, and never leaves a history without its game
  // (a fresh game could redo through it into a best time of seconds).
  if (stats && stats->is_object()) {
    recordBestTime(*stats, pzlId_, highscore);
    store_.save("stats.json", *stats);
  }
  steps_.removeAll();
  savedFile_.remove();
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
