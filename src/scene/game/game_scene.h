// The game scene: one puzzle played on the board with its controls, popups and timer.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/scene_manager.h"
#include "game/game_rules.h"
#include "game/play_time.h"
#include "mod/progress/best_times.h"
#include "mod/progress/saved_game_file.h"
#include "mod/progress/step_files.h"
#include "platform/platform.h"
#include "scene/game/board.h"
#include "scene/game/play_timer.h"
#include "scene/game/results_popup.h"
#include "ui/button.h"
#include "ui/button_handler.h"
#include "ui/confirm_popup.h"
#include "ui/explanation_popup.h"

namespace bb {

class App;

class GameScene : public pf::Scene {
 public:
  static constexpr const char* kName = "scene.game";
  explicit GameScene(App& app);
  ~GameScene() override;

  void create() override;
  void show(pf::ScenePhase phase) override;
  void hide(pf::ScenePhase phase) override;
  // For a new screen the visit goes on in a scene built in this one's place: its files, rules,
  // time and running timer, and the popups open, the help at its place; nothing is read or
  // written for it.
  std::unique_ptr<pf::SceneState> handOver() override;
  void takeOver(std::unique_ptr<pf::SceneState> state) override;

  // For tests and the harness: the rules and the time of this visit.
  const GameRules* rules() const { return rules_.get(); }
  const PlayTime& playTime() const { return *playTime_; }
  const PlayTimer& timer() const { return timer_; }
  Board* board() { return board_.get(); }

 private:
  // Entry: sounds, files, the puzzle's grids, the saved game, the listeners; false when the
  // puzzle cannot be played, and the scene goes back to the browser.
  bool load();
  // The visit's sounds and its key and app listeners.
  void enter();
  // The visit handed over by the scene this one replaces goes on here.
  void goOn();
  void buildScreen();
  void buildControls();
  // Shows the board and every control as the rules leave them.
  void refresh();

  bool onCellTap(size_t i);
  bool onKey(const pf::KeyEvent& event);
  bool onSystem(const pf::SystemEvent& event);

  // Runs after a change of the grid: completes the game when it is solved.
  void afterChange(bool solved);
  void complete();
  void startOver(Popup& from);
  void continueToMenu();
  void viewSolvedBoard();
  // Writes the time (or deletes a solved game), clears the hand-over and goes to the browser.
  void leave();
  // Keys and app events no longer reach the scene: it is on its way out.
  void stopListening();

  struct Kept;

  App& app_;
  std::unique_ptr<Kept> kept_;  // from takeOver until create
  bool rebuilt_ = false;
  bool playable_ = false;
  int pzlId_ = 0;
  int n_ = 0;
  nlohmann::json settings_;
  // The rules' stores, made before and dropped after the rules.
  std::unique_ptr<SavedGameFile> savedFile_;
  std::unique_ptr<StepFiles> stepFiles_;
  std::unique_ptr<BestTimesFile> bestTimes_;
  std::unique_ptr<GameRules> rules_;
  // Where the play timer's ticks count, whichever scene holds it.
  std::unique_ptr<PlayTime> playTime_ = std::make_unique<PlayTime>();
  GameResults resultsShown_;  // what the results popup shows
  PlayTimer timer_;
  pf::Timer leaveTimer_;
  pf::Registration keyListener_, systemListener_;
  ClickSound click_;
  std::unique_ptr<pf::Sound> fanfare_;

  std::unique_ptr<Board> board_;
  Button* btnMenu_ = nullptr;
  ButtonWithTwin btnReset_, btnNext_, btnPrev_, btnHint_;
  ButtonWithTwin btnCheck_, btnExplanation_, btnErase_, btnShowSolution_;
  Button* btnHideSolution_ = nullptr;
  std::unique_ptr<ExplanationPopup> explanation_;
  ConfirmPopup resume_, reset_;
  std::unique_ptr<ResultsPopup> results_;
  std::unique_ptr<ButtonHandler> handler_;
};

}  // namespace bb
