// The browser's screen, back to front, and its list rebuild and puzzle choice.
#include "scene/menu/menu_layer.h"

#include "app.h"
#include "mod/progress/best_times.h"
#include "mod/puzzle_db.h"
#include "mod/settings_file.h"
#include "scene/menu/browser_layout.h"
#include "scene/menu/loading_popup.h"

namespace bb {

namespace {

// The background and its overlays, back to front, each covering the whole device.
constexpr const char* kBackgroundFiles[] = {"background.jpg", "overlay_top.png",
                                            "overlay_middle.png", "overlay_bottom.png"};

}  // namespace

// Members are built in an order the later ones rely on. The popups and the reset work on settings_
// and stats_ by reference, so a change made in one is seen by the others and by the next list
// build.
MenuLayer::MenuLayer(App& app, pf::Group& view, const MenuPlace* place)
    : app_(app),
      view_(view),
      settings_(loadSettings(app.pf.store)),
      stats_(loadBestTimes(app.pf.store)),
      click_(loadClickSound(app)) {
  Vars& v = app.vars;
  // Both lists are set before buildHeader, because the tabs read them as they are built. Two
  // difficulties give the places -47 and 42.
  v.puzzleDifficulties = {1, 2};
  v.puzzleDifficultiesPosition = tabOffsets(static_cast<int>(v.puzzleDifficulties.size()));
  buttons_ = std::make_unique<ButtonHandler>(app, click_);

  buildBackground();
  buildHeader();
  explanation_ = std::make_unique<ExplanationPopup>(app, view_, settings_);
  listening_.push_back(&explanation_->closeButton());
  // The actions reach gameReset_ and parentalGate_, which are created further down; that works
  // because they run on a press, after the constructor is done.
  settingsPopup_ = std::make_unique<SettingsPopup>(
      app, view_, settings_,
      SettingsPopup::Actions{
          [this] { parentalControl("privacypolicy", SettingsPopup::kHandOverFadeMs); },
          [this] {
            gameReset_->open();
            settingsPopup_->close(SettingsPopup::kHandOverFadeMs);
          },
          [this](const std::string& mode) { parentalControl(mode); }});
  for (Button* b : settingsPopup_->buttons()) listening_.push_back(b);
  parentalGate_ = std::make_unique<ParentalGate>(app, view_);
  listening_.push_back(&parentalGate_->closeButton());
  gameReset_ = std::make_unique<GameReset>(app, view_, settings_, stats_);
  // The erasing comes first, so that the delayed rebuild reads the emptied stats_ and the new
  // puzzle order. The loading popup already covers the screen while the question closes.
  gameReset_->popup().btn1->setAction([this] {
    gameReset_->eraseProgress();
    startProcess();
    gameReset_->close();
  });
  listening_.push_back(gameReset_->popup().btn1);
  listening_.push_back(gameReset_->popup().btn2);
  popup_status_ = createLoadingPopup(app, view_);
  list_ = std::make_unique<PuzzleList>(app, view_, click_,
                                       [this](PuzzleTile& tile) { choosePuzzle(tile); });
  // The place has to be handed over before createScrollviews, which builds the list and restores
  // its position.
  if (place) list_->keepPlace(place->list);
  createScrollviews();
  // In front of the list, as they open.
  if (place && place->settingsOpen) showPopupOpen(app, settingsPopup_->popup(), true);
  if (place && place->helpAt) explanation_->reopenAt(*place->helpAt);
}

MenuPlace MenuLayer::place() const {
  MenuPlace place;
  place.list = list_->place();
  // helpAt stays empty while the help is closed, which tells the next layer not to reopen it.
  if (explanation_->popup().isShown()) place.helpAt = explanation_->place();
  place.settingsOpen = settingsPopup_->popup().isShown();
  return place;
}

void MenuLayer::buildBackground() {
  const Vars& v = app_.vars;
  for (const char* file : kBackgroundFiles) {
    auto* image = view_.add<pf::ImageObject>(app_.image(file), v.deviceWidth, v.deviceHeight);
    // The position is the picture's middle, hence half the device's size.
    image->setPosition(v.deviceWidth / 2, v.deviceHeight / 2);
  }
}

void MenuLayer::prepareBackground(App& app) {
  // Without a renderer there is nothing to prepare.
  if (!app.pf.renderer) return;
  // Files and size must stay the same as in buildBackground, or the prepared pictures are not the
  // ones shown.
  for (const char* file : kBackgroundFiles)
    app.pf.renderer->preparePicture(app.image(file), app.vars.deviceWidth, app.vars.deviceHeight);
}

// Everything in the header sits below the top inset and inside the side insets.
void MenuLayer::buildHeader() {
  const BrowserLayout layout = BrowserLayout::forScreen(app_.vars);
  const float k = layout.headerScale;
  tabs_ = std::make_unique<DifficultyTabs>(app_, view_, layout.tabs, click_,
                                           [this](int d) { chooseDifficulty(d); });
  // The tabs are enlarged as a group, while the logo and the buttons get their sizes multiplied:
  // at 1.3 the logo is 164 * 1.3 = 213.2 wide.
  tabs_->group().setScale(k);

  auto* logo = view_.add<pf::ImageObject>(app_.image("logo.png"), 164 * k, 65.5f * k);
  logo->setId("logo");
  // Anchored at the left edge's middle, so the logo grows to the right and stays centred on the
  // row.
  logo->setAnchor(0, 0.5f);
  logo->setPosition(layout.logo.x, layout.logo.y);

  Button* explanation =
      createButton(app_, view_, "btn_explanation", scaledFace(button_face::headerIcon, k),
                   ButtonContent::icon("btn_explanation.png", 35), layout.explanationButton);
  // explanation_ does not exist yet at this point; the action looks it up when pressed.
  explanation->setAction([this] { explanation_->open(); });
  listening_.push_back(explanation);
  Button* settings =
      createButton(app_, view_, "btn_settings", scaledFace(button_face::headerIcon, k),
                   ButtonContent::icon("btn_settings.png", 35), layout.settingsButton);
  settings->setAction([this] { settingsPopup_->open(); });
  listening_.push_back(settings);
}

void MenuLayer::listen() {
  // Attaching waits until the show step, so presses during the transition do nothing. A button
  // missing from listening_ would stay deaf.
  for (Button* b : listening_) buttons_->attach(*b);
  tabs_->listen();
}

void MenuLayer::parentalControl(const std::string& mode, long long overlayFadeMs) {
  // The mode is kept in vars because the gate reads it there only once the sum is solved, and
  // clears it on closing.
  app_.vars.parental_mode = mode;
  settingsPopup_->close(overlayFadeMs);
  parentalGate_->open();
}

void MenuLayer::chooseDifficulty(int difficulty) {
  Vars& v = app_.vars;
  // The settings are written only for a real change, but the list is rebuilt either way.
  if (difficulty != v.isLastDifficulty) {
    v.isLastDifficulty = difficulty;
    if (settings_.is_object()) setLastDifficulty(settings_, difficulty);
    saveSettings(app_.pf.store, settings_);
  }
  startProcess();
}

void MenuLayer::startProcess() {
  showLoadingPopup(*popup_status_);
  // The rebuild blocks while it runs; the delay of 200 ms leaves time for the loading popup to be
  // drawn first.
  rebuildTimer_ = app_.pf.timers.performWithDelay(kRebuildDelayMs, [this](const pf::TimerEvent&) {
    removeScrollviews();
    // The old list goes before the new one is built, so that the two are never held at once.
    app_.pf.stage.collectGarbage();
    createScrollviews();
  });
}

void MenuLayer::createScrollviews() {
  Vars& v = app_.vars;
  // The difficulty passed to the list is the one markActive found a tab for, 0 if there is none.
  puzzles_menu_difficulty_ = tabs_->markActive(v.isLastDifficulty);
  puzzle_order_ = storedPuzzleOrder(settings_, v.isLastDifficulty);
  list_->build(puzzles_menu_difficulty_, puzzle_order_, stats_);
  // This also ends the first build, since the loading popup is created shown.
  hideLoadingPopup(*popup_status_);
}

void MenuLayer::choosePuzzle(PuzzleTile& tile) {
  Vars& v = app_.vars;
  // The game's scene gets its puzzle through vars, so these are set, and the choice saved, before
  // the scene changes.
  v.puzzle_id = tile.pzl_id();
  v.pzl_boxes = tile.pzl_boxes();
  v.isLastPuzzle = tile.pzl_id();
  if (settings_.is_object()) setLastPuzzle(settings_, v.isLastPuzzle);
  saveSettings(app_.pf.store, settings_);
  app_.pf.scenes.gotoScene("scene.game");
}

}  // namespace bb
