// The play aids: hint, check for errors, erase errors, show and hide the solution.
#include "game/game_rules.h"
#include "platform/random.h"

namespace bb {

bool GameRules::hint() {
  if (!controls_.hint) return false;
  // The cells a hint may fill: those that show neither picture. Drawing among them alone, every
  // hint fills one; with none there is nothing to help with, so nothing is counted or recorded.
  std::vector<size_t> empty;
  for (size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i].picture == Picture::None) empty.push_back(i);
  if (empty.empty()) return false;
  const size_t i =
      empty[static_cast<size_t>(random_.uniform(0, static_cast<int>(empty.size()) - 1))];
  recordMove([this, i] {
    cells_[i].picture = pictureOf(grids_.state_solution[i]);
    cells_[i].mark = Mark::Hinted;
    grids_.state_user[i] = grids_.state_solution[i];
    saved_.used_hints = incremented(saved_.used_hints);
  });
  return funcCheck(i);
}

void GameRules::check() {
  if (!controls_.check) return;
  const Grid& user = grids_.state_user;
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (isGiven(user[i]) || cells_[i].picture == Picture::None) continue;
    cells_[i].mark = user[i] == grids_.state_solution[i] ? Mark::Correct : Mark::Wrong;
  }
}

bool GameRules::eraseErrors() {
  if (!controls_.erase) return false;
  Grid& user = grids_.state_user;
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (isGiven(user[i])) continue;
    if (user[i] != grids_.state_solution[i]) {
      if (user[i] != CellCode::Empty) saved_.used_erases = incremented(saved_.used_erases);
      cells_[i].picture = Picture::None;
      user[i] = CellCode::Empty;
    }
    cells_[i].mark = Mark::Neutral;
  }
  // Erasing changes the current step in place; it is no step of its own. The branch above goes
  // first and the saved game comes last: cut short, the game is the one before (whose redo may
  // reach the erased grid), never an erased game whose history brings the errors back.
  if (puzzle_step_ < kLastStep) dropStepsFrom(puzzle_step_ + 1);
  stores_.steps.write(puzzle_step_, user);
  saved_.step = user;
  saved_.finished = 0;
  stores_.saved.write(saved_);
  controls_.redo = false;
  return funcCheck();
}

bool GameRules::showSolution() {
  if (controls_.solution != SolutionControl::Show) return false;
  controls_.solution = SolutionControl::Hide;
  controls_.reset = controls_.redo = controls_.undo = controls_.hint = false;
  controls_.check = controls_.erase = controls_.explanation = false;
  const bool solved = funcCheck();
  controls_.boardLocked = true;
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (!isGiven(grids_.state_user[i])) cells_[i].mark = Mark::Neutral;
    const CellCode value = grids_.state_solution[i];
    if (value == CellCode::Zero || value == CellCode::One) cells_[i].picture = pictureOf(value);
  }
  return solved;
}

void GameRules::hideSolution() {
  if (!controls_.solutionShown()) return;
  controls_.solution = SolutionControl::Show;
  controls_.reset = controls_.hint = controls_.check = controls_.erase = true;
  controls_.explanation = true;
  restoreHistoryControls();
  hideLayers();
  controls_.boardLocked = false;
}

}  // namespace bb
