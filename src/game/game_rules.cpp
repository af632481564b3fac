// A game visit's rules: entry, redrawing, the completion test and the writes of the time.
#include "game/game_rules.h"

#include <algorithm>
#include <limits>

namespace bb {

namespace {

int clampedSeconds(long long seconds) {
  return static_cast<int>(std::clamp<long long>(seconds, 0, std::numeric_limits<int>::max()));
}

}  // namespace

GameRules::GameRules(const pf::JsonStore& store, const pf::Files& files, pf::Random& random,
                     int pzlId, PuzzleGrids grids, AnimalPair drawn, int& puzzle_step)
    : store_(store),
      random_(random),
      pzlId_(pzlId),
      grids_(std::move(grids)),
      cells_(grids_.cells()),
      savedFile_(store, files, pzlId),
      steps_(store, files, pzlId, grids_.cells()),
      saved_(savedFile_.loadOrCreate(defaults(drawn))),
      puzzle_step_(puzzle_step) {
  puzzle_step_ = saved_.puzzle_step.value_or(0);
  grids_.state_user = saved_.step;
}

SavedGame GameRules::defaults(AnimalPair animals) const {
  SavedGame game;
  game.step = grids_.state_puzzle;
  game.animals = animals;
  return game;
}

void GameRules::hideLayers() { bb::hideLayers(grids_, cells_); }

void GameRules::restoreHistoryControls() {
  const std::vector<int> numbers = steps_.numbers();
  controls_.undo = puzzle_step_ != 0 && !numbers.empty();
  controls_.redo = !numbers.empty() && numbers.front() > puzzle_step_;
}

bool GameRules::funcCheck(std::optional<size_t> skip) {
  const Grid& user = grids_.state_user;
  for (size_t i = 0; i < cells_.size(); ++i)
    if (!isGiven(user[i]) && skip != i) cells_[i].mark = Mark::Neutral;
  if (!controls_.solutionShown())
    controls_.hint = std::count(user.begin(), user.end(), code::empty) >= 2;
  return user == grids_.state_solution;
}

void GameRules::saveGrid() {
  saved_.step = grids_.state_user;
  saved_.puzzle_step = puzzle_step_;
  saved_.finished = 0;
  savedFile_.write(saved_);
}

void GameRules::writePlaytime(long long levelTime) {
  saved_.playtime = clampedSeconds(levelTime);
  savedFile_.write(saved_);
}

void GameRules::writeOnLeave(long long levelTime) {
  saved_.playtime = clampedSeconds(levelTime);
  saved_.finished = 0;
  savedFile_.write(saved_);
}

}  // namespace bb
