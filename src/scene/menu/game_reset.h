// The reset of all progress: saved games, move histories, best times and the browser's
// memory of the last difficulty and puzzle, after a confirmation.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "ui/confirm_popup.h"

namespace bb {

class App;

class GameReset {
 public:
  // settings and stats are the scene's copies, rewritten by the reset; they must outlive it.
  GameReset(App& app, pf::Group& view, nlohmann::json& settings, nlohmann::json& stats);
  GameReset(const GameReset&) = delete;
  GameReset& operator=(const GameReset&) = delete;

  void open();
  void close();
  // Empties the best times, forgets the last difficulty and puzzle, deletes every saved game
  // and step file, and runs the puzzle order again. The caller rebuilds the list.
  void eraseProgress();

  // popup_reset: btn1 confirms (its action is the caller's), btn2 cancels.
  ConfirmPopup& popup() { return popup_; }

 private:
  App& app_;
  nlohmann::json& settings_;
  nlohmann::json& stats_;
  ConfirmPopup popup_;
};

}  // namespace bb
