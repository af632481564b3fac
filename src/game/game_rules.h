// The rules of one game visit: the grids, what each cell shows, the controls, the saved game and
// the move history; no display objects and no files. The scene turns touches into these calls
// and redraws from the state they leave.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/cell_state.h"
#include "game/game_controls.h"
#include "game/progress_stores.h"
#include "game/puzzle_grids.h"

namespace pf {
class Random;
}  // namespace pf

namespace bb {

// What the results popup shows about a solved game: the counters as text, "-" when the saved
// game was gone.
struct GameResults {
  std::string hints, erases;
};

// Counters kept in the saved game stop at the largest value it holds instead of wrapping.
constexpr int incremented(int count) {
  return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

class GameRules {
 public:
  // Loads or creates the saved game of puzzle pzlId (drawn is the pair a new one takes), then
  // restores the current step (puzzle_step, which these rules own and puzzleStep() shows), the
  // grid, every cell's picture, and undo and redo as the stored steps allow them. The stores must
  // outlive the rules.
  GameRules(GameStores stores, pf::Random& random, int pzlId, PuzzleGrids grids, AnimalPair drawn);

  int pzlId() const { return pzlId_; }
  const PuzzleGrids& grids() const { return grids_; }
  const std::vector<CellState>& cells() const { return cells_; }
  const GameControls& controls() const { return controls_; }
  const SavedGame& saved() const { return saved_; }
  int puzzleStep() const { return puzzle_step_; }
  // Whether cell i listens for taps: its code in the player's grid is no given.
  bool isTappable(size_t i) const { return !isGiven(grids_.state_user[i]); }

  // The moves; each gives whether the grid is now solved.
  bool tap(size_t i);
  bool undo();
  bool redo();
  // Empties every cell that is not given, drops the history, zeroes the counters and the time.
  void startOver();

  // The play aids.
  bool hint();
  void check();
  bool eraseErrors();
  bool showSolution();
  void hideSolution();

  // The completion test: clears the marks but the one of skip, sets the hint control while the
  // solution is not shown, and gives whether every cell equals the solution.
  bool funcCheck(std::optional<size_t> skip = std::nullopt);

  // A solved game: reads the stored counters, writes the solved grid with its time (highscore)
  // to the saved game, records the best time, deletes the step files and then the saved game,
  // and sets the current step to 0. When the best time cannot be written, every file stays.
  GameResults complete(const std::string& highscore);
  // Locks everything but leaving, to look at the solved board.
  void viewSolvedBoard();

  // The playing time written when the app is suspended or exits.
  void writePlaytime(long long levelTime);
  // The playing time and finished = 0 written when the player leaves.
  void writeOnLeave(long long levelTime);
  // Deletes the saved game of a completed game, unless the completion had to keep it.
  void deleteSavedGame() {
    if (!keptAfterCompletion_) stores_.saved.remove();
  }

 private:
  // The saved game, or a new one written at once; without a usable saved game no history can
  // be, since steps left by another game must not be undone or redone into the new one.
  SavedGame loadOrCreate(AnimalPair drawn);
  // Redraws every cell's pictures from the grids.
  void hideLayers();
  // Undo and redo as the stored steps allow them.
  void restoreHistoryControls();
  // Deletes the steps numbered from and above, highest first.
  void dropStepsFrom(int from);
  // Deletes every step, oldest first: cut short, the newest steps stay, the ones that undo
  // reaches first.
  void removeAllSteps();
  // Records one move as a new step: the grid before in the current step's file, the step
  // counted up, change() applied, the redo branch dropped, the new step and the saved game
  // written (unless the move solved the puzzle: the completion writes that).
  void recordMove(const std::function<void()>& change);
  // Writes the grid and the step to the saved game, unless the grid is solved.
  void saveGrid();
  bool isSolved() const { return grids_.state_user == grids_.state_solution; }
  SavedGame defaults(AnimalPair animals) const;

  GameStores stores_;
  pf::Random& random_;
  int pzlId_;
  PuzzleGrids grids_;
  std::vector<CellState> cells_;
  GameControls controls_;
  SavedGame saved_;
  int puzzle_step_ = 0;
  bool keptAfterCompletion_ = false;
};

}  // namespace bb
