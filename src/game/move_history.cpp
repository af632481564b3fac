// The moves of a game and their history over the step files: tap, undo, redo, start over.
#include "game/game_rules.h"

namespace bb {

namespace {

// Copies a step's codes into the player's grid.
void restoreGrid(Grid& user, const Grid& step) {
  for (size_t i = 0; i < user.size() && i < step.size(); ++i)
    if (user[i] != step[i]) user[i] = step[i];
}

}  // namespace

// The files change in an order that a kill at any point leaves consistent: the new step is on
// disk before the saved game points at it (until then the move can be redone), and the branch
// above it goes first.
void GameRules::recordMove(const std::function<void()>& change) {
  // The step the move starts from must be on disk; it usually is already, and a durable write
  // that changes nothing is a tap's costliest part.
  if (stores_.steps.read(puzzle_step_) != grids_.state_user)
    stores_.steps.write(puzzle_step_, grids_.state_user);
  puzzle_step_ = nextStep(puzzle_step_);
  change();
  controls_.undo = true;
  controls_.redo = false;
  if (puzzle_step_ < kLastStep) dropStepsFrom(puzzle_step_ + 1);
  // The move that solves is written by the completion: a solved step on disk could be redone
  // into a second best time.
  if (isSolved()) return;
  stores_.steps.write(puzzle_step_, grids_.state_user);
  saveGrid();
}

bool GameRules::tap(size_t i) {
  if (controls_.boardLocked || i >= cells_.size() || !isTappable(i)) return false;
  // The cycle follows the picture shown, which is the board's own record of the value.
  recordMove([this, i] {
    CellState& cell = cells_[i];
    CellCode& value = grids_.state_user[i];
    switch (cell.picture) {
      case Picture::Zero:
        cell.picture = Picture::One;
        value = CellCode::One;
        break;
      case Picture::One:
        cell.picture = Picture::None;
        value = CellCode::Empty;
        break;
      case Picture::None:
        cell.picture = Picture::Zero;
        value = CellCode::Zero;
        break;
    }
  });
  return funcCheck();
}

bool GameRules::undo() {
  if (!controls_.undo || puzzle_step_ <= 0) return false;
  controls_.redo = true;
  --puzzle_step_;
  if (auto step = stores_.steps.read(puzzle_step_)) restoreGrid(grids_.state_user, *step);
  if (puzzle_step_ == 0) controls_.undo = false;
  saveGrid();
  const bool solved = funcCheck();
  hideLayers();
  return solved;
}

bool GameRules::redo() {
  if (!controls_.redo) return false;
  const int next = nextStep(puzzle_step_);
  if (auto step = next != puzzle_step_ ? stores_.steps.read(next) : std::nullopt) {
    puzzle_step_ = next;
    restoreGrid(grids_.state_user, *step);
    const std::vector<int> numbers = stores_.steps.numbers();
    if (numbers.empty() || numbers.front() <= puzzle_step_) controls_.redo = false;
  } else {
    // A step lost to a kill or damage ends the redo branch: the button would do nothing ever.
    controls_.redo = false;
  }
  controls_.undo = true;
  saveGrid();
  const bool solved = funcCheck();
  hideLayers();
  return solved;
}

void GameRules::startOver() {
  controls_.undo = false;
  controls_.redo = false;
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (isGiven(grids_.state_puzzle[i])) continue;
    grids_.state_puzzle[i] = CellCode::Empty;
    grids_.state_user[i] = CellCode::Empty;
    cells_[i] = CellState{};
  }
  // Oldest steps first, then the new game: cut short, the old game keeps the newest part of
  // its history (undo below it finds no step, and redo ends there).
  removeAllSteps();
  puzzle_step_ = 0;
  saved_.used_hints = 0;
  saved_.used_check = 0;
  saved_.used_erases = 0;
  saved_.puzzle_step = 0;
  saved_.playtime = 0;
  saved_.finished = 0;
  saved_.step = grids_.state_puzzle;
  stores_.saved.write(saved_);
}

}  // namespace bb
