// Erasing the player's progress.
#include "scene/menu/game_reset.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app.h"
#include "mod/progress/best_times.h"
#include "mod/progress/progress_files.h"
#include "mod/puzzle_order.h"
#include "mod/settings_file.h"
#include "ui/button.h"
#include "ui/popup.h"

namespace bb {

// Asks for confirmation and then wipes the progress in the store, the files and the caller's own
// settings and stats, which are held by reference. Only btn2 is wired here; the owner gives btn1
// its action and calls eraseProgress and close from it.
GameReset::GameReset(App& app, pf::Group& view, nlohmann::json& settings, nlohmann::json& stats)
    : app_(app), settings_(settings), stats_(stats) {
  popup_ = createConfirmPopup(app, view, "popup_reset",
                              {app.str("POPUP_RESETGAME_HD"), app.str("POPUP_RESETGAME_TXT"),
                               app.str("POPUP_BTN1"), app.str("POPUP_BTN2")});
  popup_.btn2->setAction([this] { close(); });
}

void GameReset::open() { openPopup(app_, *popup_.popup, true); }

void GameReset::close() { closePopup(app_, *popup_.popup); }

void GameReset::eraseProgress() {
  pf::Platform& pf = app_.pf;
  stats_ = clearBestTimes(pf.store);

  app_.vars.isLastDifficulty = 1;
  app_.vars.isLastPuzzle = 0;
  // Settings that are no JSON object are neither changed nor saved; the values in vars are reset
  // all the same.
  if (settings_.is_object()) {
    setLastDifficulty(settings_, 1);
    setLastPuzzle(settings_, 0);
    saveSettings(pf.store, settings_);
  }

  deleteAllSavedGames(pf.files);
  pf.store.removeLeftovers();

  // Runs last, so that it works on the settings already reset; a null pointer stands for settings
  // that are no object.
  puzzleOrder(app_, settings_.is_object() ? &settings_ : nullptr, app_.puzzles);
}

}  // namespace bb
