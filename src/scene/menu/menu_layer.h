// One visit of the puzzle browser: its copies of the stored files, its screen, and the
// operations that rebuild the list and hand a puzzle to the game.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/timers.h"
#include "scene/menu/difficulty_tabs.h"
#include "scene/menu/game_reset.h"
#include "scene/menu/parental_gate.h"
#include "scene/menu/puzzle_list.h"
#include "scene/menu/settings_popup.h"
#include "ui/button.h"
#include "ui/button_handler.h"
#include "ui/explanation_popup.h"
#include "ui/popup.h"

namespace bb {

class App;

// Where the player is in the browser, for a screen built again for a new size: the list's place,
// the help open at its place, the settings open. The gate and the reset's question close.
struct MenuPlace {
  ListPlace list;
  std::optional<float> helpAt;
  bool settingsOpen = false;
};

class MenuLayer {
 public:
  static constexpr long long kRebuildDelayMs = 200;

  // Reads settings.json and stats.json afresh and builds the whole screen, the list last; at
  // the place given, if any.
  MenuLayer(App& app, pf::Group& view, const MenuPlace* place = nullptr);
  MenuLayer(const MenuLayer&) = delete;
  MenuLayer& operator=(const MenuLayer&) = delete;

  // The show step, after the transition: the header's and popups' buttons and the tabs listen.
  void listen();
  // The hide step: the click is released.
  void releaseSound() { click_.reset(); }

  // Shows the loading popup in front at once and rebuilds the list 200 ms later.
  void startProcess();
  // Marks the active tab, builds the list of its difficulty with its position restored, and
  // hides the loading popup.
  void createScrollviews();
  void removeScrollviews() { list_->remove(); }

  // Opens the parental gate for a link; the settings popup gives way, its overlay fading over
  // overlayFadeMs.
  void parentalControl(const std::string& mode, long long overlayFadeMs = Popup::kSlideMs);

  MenuPlace place() const;

  int puzzles_menu_difficulty() const { return puzzles_menu_difficulty_; }
  const std::vector<int>& puzzle_order() const { return puzzle_order_; }
  PuzzleList& list() { return *list_; }
  DifficultyTabs& tabs() { return *tabs_; }
  Popup& popup_status() { return *popup_status_; }
  ExplanationPopup& explanation() { return *explanation_; }
  SettingsPopup& settingsPopup() { return *settingsPopup_; }
  ParentalGate& parentalGate() { return *parentalGate_; }
  GameReset& gameReset() { return *gameReset_; }

  // Has the renderer decode the background's full-screen pictures at the size the browser
  // shows them.
  static void prepareBackground(App& app);

 private:
  void buildBackground();
  void buildHeader();
  void chooseDifficulty(int difficulty);
  void choosePuzzle(PuzzleTile& tile);

  App& app_;
  pf::Group& view_;
  nlohmann::json settings_;
  nlohmann::json stats_;
  ClickSound click_;
  std::unique_ptr<ButtonHandler> buttons_;
  std::vector<Button*> listening_;  // the live buttons the handler is attached to on show
  std::unique_ptr<DifficultyTabs> tabs_;
  std::unique_ptr<ExplanationPopup> explanation_;
  std::unique_ptr<SettingsPopup> settingsPopup_;
  std::unique_ptr<ParentalGate> parentalGate_;
  std::unique_ptr<GameReset> gameReset_;
  Popup* popup_status_ = nullptr;
  std::unique_ptr<PuzzleList> list_;
  int puzzles_menu_difficulty_ = 1;
  std::vector<int> puzzle_order_;
  pf::Timer rebuildTimer_;
};

}  // namespace bb
