// The end of a solved game: its counters for the results, the best time, and the files gone.
#include "game/game_rules.h"
#include "game/play_time.h"

namespace bb {

GameResults GameRules::complete(const std::string& highscore) {
  GameResults results{"-", "-"};
  if (auto onDisk = stores_.saved.read(defaults(saved_.animals), nullptr)) {
    results.hints = std::to_string(onDisk->used_hints);
    results.erases = std::to_string(onDisk->used_erases);
  }
  // The solved grid with its time comes first: from then on the saved game says the puzzle is
  // solved, and a visit after a kill completes it. The best time follows before anything goes,
  // and the saved game goes last: a kill at any point keeps the game or its best time, and
  // never leaves a history without its game (a fresh game could redo through it into a best
  // time of seconds).
  saved_.step = grids_.state_user;
  saved_.puzzle_step = puzzle_step_;
  writePlaytime(timeTextSeconds(highscore).value_or(saved_.playtime));
  // A full disk: the game stays on disk as it is, rather than go without its best time.
  if (!stores_.bestTimes.record(pzlId_, highscore)) {
    keptAfterCompletion_ = true;
    return results;
  }
  removeAllSteps();
  stores_.saved.remove();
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
