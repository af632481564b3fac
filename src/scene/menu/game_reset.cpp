// Erasing the player's progress.
#include "scene/menu/game_reset.h"

#include <string>
#include <vector>

#include "app.h"
#include "mod/puzzle_order.h"
#include "ui/button.h"
#include "ui/popup.h"

namespace bb {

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
  stats_ = {{"times", nlohmann::json::object()}};
  pf.store.save("stats.json", stats_);

  app_.vars.isLastDifficulty = 1;
  app_.vars.isLastPuzzle = 0;
  if (settings_.is_object()) {
    settings_["isLastDifficulty"] = 1;
    settings_["isLastPuzzle"] = 0;
    pf.store.save("settings.json", settings_);
  }

  std::vector<std::string> doomed;
  for (const std::string& name : pf::Files::listDirectory(pf.files.documentsDir()))
    if (name.find("game") != std::string::npos) doomed.push_back(name);
  for (const std::string& name : doomed) pf::Files::removeFile(pf.files.documentsPath(name));
  pf.store.removeLeftovers();

  puzzleOrder(app_, settings_.is_object() ? &settings_ : nullptr, app_.puzzles);
}

}  // namespace bb
