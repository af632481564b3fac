// A game visit's rules: entry, redrawing, the completion test and the writes of the time.
#include "game/game_rules.h"

#include <algorithm>
#include <limits>

namespace bb {

namespace {

// Sets up a game visit from the stored game and step files, then writes its progress back. The
// constructor loads or creates the saved game, copies its grid into the player's grid and derives
// the pictures and history controls from it. Later writes go through saved_, the copy in memory,
// and store it whole, with times clamped to what an int holds.
int clampedSeconds(long long seconds) {
  return static_cast<int>(std::clamp<long long>(seconds, 0, std::numeric_limits<int>::max()));
}

}  // namespace

// The order of the members matters: loadOrCreate() reads stores_ and grids_, and puzzle_step_
// comes from saved_.
GameRules::GameRules(GameStores stores, pf::Random& random, int pzlId, PuzzleGrids grids,
                     AnimalPair drawn)
    : stores_(stores),
      random_(random),
      pzlId_(pzlId),
      grids_(std::move(grids)),
      cells_(grids_.cells()),
      saved_(loadOrCreate(drawn)),
      puzzle_step_(saved_.puzzle_step.value_or(0)) {
  grids_.state_user = saved_.step;
  hideLayers();
  restoreHistoryControls();
}

SavedGame GameRules::loadOrCreate(AnimalPair drawn) {
  const SavedGame fresh = defaults(drawn);
  bool filledIn = false;
  std::optional<SavedGame> game = stores_.saved.read(fresh, &filledIn);
  if (!game) {
    // Old steps go before the new game is written, so a stop in between cannot leave them beside
    // it.
    removeAllSteps();
    game = fresh;
    filledIn = true;
  }
  if (filledIn) stores_.saved.write(*game);
  return *game;
}

SavedGame GameRules::defaults(AnimalPair animals) const {
  SavedGame game;
  game.step = grids_.state_puzzle;
  game.animals = animals;
  return game;
}

void GameRules::hideLayers() { bb::hideLayers(grids_, cells_); }

void GameRules::restoreHistoryControls() {
  const std::vector<int> numbers = stores_.steps.numbers();
  // The numbers come highest first: with 3, 2, 1 stored, step 2 allows undo and redo, step 3 only
  // undo.
  controls_.undo = puzzle_step_ != 0 && !numbers.empty();
  controls_.redo = !numbers.empty() && numbers.front() > puzzle_step_;
}

bool GameRules::funcCheck(std::optional<size_t> skip) {
  const Grid& user = grids_.state_user;
  // An empty skip equals no index, so then every cell that is not a given loses its mark.
  for (size_t i = 0; i < cells_.size(); ++i)
    if (!isGiven(user[i]) && skip != i) cells_[i].mark = Mark::Neutral;
  if (!controls_.solutionShown())
    controls_.hint = std::count(user.begin(), user.end(), CellCode::Empty) >= 2;
  return user == grids_.state_solution;
}

void GameRules::dropStepsFrom(int from) {
  for (int step : stores_.steps.numbers()) {
    if (step < from) break;
    stores_.steps.remove(step);
  }
}

void GameRules::removeAllSteps() {
  const std::vector<int> steps = stores_.steps.numbers();
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) stores_.steps.remove(*step);
}

void GameRules::saveGrid() {
  // A solved grid reaches the saved game only with its time, from the completion.
  if (isSolved()) return;
  saved_.step = grids_.state_user;
  saved_.puzzle_step = puzzle_step_;
  saved_.finished = 0;
  stores_.saved.write(saved_);
}

// Stores the grid that saved_ last took, not the player's current one, so complete() updates step
// and puzzle_step before calling this.
void GameRules::writePlaytime(long long levelTime) {
  saved_.playtime = clampedSeconds(levelTime);
  stores_.saved.write(saved_);
}

void GameRules::writeOnLeave(long long levelTime) {
  saved_.playtime = clampedSeconds(levelTime);
  saved_.finished = 0;
  stores_.saved.write(saved_);
}

}  // namespace bb
