// The browser's screen, back to front, and its list rebuild and puzzle choice.
#include "scene/menu/menu_layer.h"

#include "app.h"
#include "mod/puzzle_db.h"
#include "scene/menu/loading_popup.h"

namespace bb {

namespace {

// The background and its overlays, back to front, each covering the whole device.
constexpr const char* kBackgroundFiles[] = {"background.jpg", "overlay_top.png",
                                            "overlay_middle.png", "overlay_bottom.png"};

// The file's table, or null when it is missing or not an object; a null copy is never saved.
nlohmann::json loadTable(const pf::JsonStore& store, const char* name) {
  auto t = store.load(name);
  return t && t->is_object() ? *t : nlohmann::json();
}

std::vector<int> storedOrder(const nlohmann::json& settings, int difficulty) {
  std::vector<int> order;
  if (!settings.is_object()) return order;
  auto it = settings.find("puzzle_order_" + std::to_string(difficulty));
  if (it == settings.end() || !it->is_array()) return order;
  for (const auto& id : *it)
    if (id.is_number_integer()) order.push_back(id.get<int>());
  return order;
}

}  // namespace

MenuLayer::MenuLayer(App& app, pf::Group& view)
    : app_(app),
      timers_(app.pf.timers),
      view_(view),
      settings_(loadTable(app.pf.store, "settings.json")),
      stats_(loadTable(app.pf.store, "stats.json")),
      click_(loadClickSound(app)) {
  Vars& v = app.vars;
  v.puzzleDifficulties = {1, 2};
  v.puzzleDifficultiesPosition = tabOffsets(static_cast<int>(v.puzzleDifficulties.size()));
  buttons_ = std::make_unique<ButtonHandler>(app, click_, [this](Button& b) { handleButton(b); });

  buildBackground();
  buildHeader();
  explanation_ = std::make_unique<ExplanationPopup>(app, view_, settings_);
  listening_.push_back(&explanation_->closeButton());
  settingsPopup_ = std::make_unique<SettingsPopup>(app, view_, settings_);
  for (Button* b : settingsPopup_->buttons()) listening_.push_back(b);
  parentalGate_ = std::make_unique<ParentalGate>(app, view_);
  listening_.push_back(&parentalGate_->closeButton());
  gameReset_ = std::make_unique<GameReset>(app, view_, settings_, stats_);
  listening_.push_back(gameReset_->popup().btn1);
  listening_.push_back(gameReset_->popup().btn2);
  popup_status_ = createLoadingPopup(app, view_);
  list_ = std::make_unique<PuzzleList>(app, view_, click_,
                                       [this](PuzzleTile& tile) { choosePuzzle(tile); });
  createScrollviews();
}

MenuLayer::~MenuLayer() {
  if (rebuildTimer_) timers_.cancel(rebuildTimer_);
}

void MenuLayer::buildBackground() {
  const Vars& v = app_.vars;
  for (const char* file : kBackgroundFiles) {
    auto* image = view_.add<pf::ImageObject>(app_.image(file), v.deviceWidth, v.deviceHeight);
    image->setPosition(v.deviceWidth / 2, v.deviceHeight / 2);
  }
}

void MenuLayer::prepareBackground(App& app) {
  if (!app.pf.renderer) return;
  for (const char* file : kBackgroundFiles)
    app.pf.renderer->preparePicture(app.image(file), app.vars.deviceWidth, app.vars.deviceHeight);
}

// Everything in the header sits below the top inset and inside the side insets.
void MenuLayer::buildHeader() {
  const Vars& v = app_.vars;
  const float top = v.insetOverwriteTop;
  const float left = v.insetOverwriteLeft, right = v.deviceWidth - v.insetOverwriteRight;
  const float rowY = top + 72;
  const float middle = (left + right) / 2;
  tabs_ = std::make_unique<DifficultyTabs>(app_, view_, pf::Point{middle, top + 137}, click_,
                                           [this](int d) { chooseDifficulty(d); });

  auto* logo = view_.add<pf::ImageObject>(app_.image("logo.png"), 164, 65.5f);
  logo->setId("logo");
  logo->setAnchor(0, 0.5f);
  logo->setPosition(left + 12, rowY);

  listening_.push_back(createButton(app_, view_, "btn_explanation", button_face::headerIcon,
                                    ButtonContent::icon("btn_explanation.png", 35),
                                    {right - 95, rowY - 3}));
  listening_.push_back(createButton(app_, view_, "btn_settings", button_face::headerIcon,
                                    ButtonContent::icon("btn_settings.png", 35),
                                    {right - 37, rowY - 3}));
}

void MenuLayer::listen() {
  for (Button* b : listening_) buttons_->attach(*b);
  tabs_->listen();
}

void MenuLayer::handleButton(Button& button) {
  static const std::pair<const char*, const char*> links[] = {
      {"popup_settings_btn_rate", "rate"},
      {"popup_settings_btn_facebook", "facebook"},
      {"popup_settings_btn_instagram", "instagram"},
      {"popup_settings_btn_twitter", "twitter"}};
  const std::string& id = button.buttonId();
  if (id == "btn_explanation") {
    explanation_->open();
  } else if (id == "popup_explanation_btn_close") {
    explanation_->close();
  } else if (id == "btn_settings") {
    settingsPopup_->open();
  } else if (id == "popup_settings_btn_close") {
    settingsPopup_->close();
  } else if (id == "popup_settings_btn_sound") {
    settingsPopup_->toggleSound();
  } else if (id == "popup_settings_btn_privacy") {
    parentalControl("privacypolicy", SettingsPopup::kHandOverFadeMs);
  } else if (id == "popup_settings_btn_resetgame") {
    gameReset_->open();
    settingsPopup_->close(SettingsPopup::kHandOverFadeMs);
  } else if (id == "popup_parental_btn_close") {
    parentalGate_->closeWithoutAnswer();
  } else if (id == "popup_reset_btn1") {
    gameReset_->eraseProgress();
    startProcess();
    gameReset_->close();
  } else if (id == "popup_reset_btn2") {
    gameReset_->close();
  } else {
    for (const auto& [linkId, mode] : links)
      if (id == linkId) parentalControl(mode);
  }
}

void MenuLayer::parentalControl(const std::string& mode, long long overlayFadeMs) {
  app_.vars.parental_mode = mode;
  settingsPopup_->close(overlayFadeMs);
  parentalGate_->open();
}

void MenuLayer::saveSettings() {
  if (settings_.is_object()) app_.pf.store.save("settings.json", settings_);
}

void MenuLayer::chooseDifficulty(int difficulty) {
  Vars& v = app_.vars;
  if (difficulty != v.isLastDifficulty) {
    v.isLastDifficulty = difficulty;
    if (settings_.is_object()) settings_["isLastDifficulty"] = difficulty;
    saveSettings();
  }
  startProcess();
}

void MenuLayer::startProcess() {
  showLoadingPopup(*popup_status_);
  rebuildTimer_ = timers_.performWithDelay(kRebuildDelayMs, [this](const pf::TimerEvent&) {
    rebuildTimer_ = 0;
    removeScrollviews();
    createScrollviews();
  });
}

void MenuLayer::createScrollviews() {
  Vars& v = app_.vars;
  puzzles_menu_difficulty_ = tabs_->markActive(v.isLastDifficulty);
  puzzle_order_ = storedOrder(settings_, v.isLastDifficulty);
  list_->build(puzzles_menu_difficulty_, puzzle_order_, stats_);
  hideLoadingPopup(*popup_status_);
}

void MenuLayer::choosePuzzle(PuzzleTile& tile) {
  Vars& v = app_.vars;
  v.puzzle_id = tile.pzl_id();
  v.pzl_boxes = tile.pzl_boxes();
  v.isLastPuzzle = tile.pzl_id();
  if (settings_.is_object()) settings_["isLastPuzzle"] = v.isLastPuzzle;
  saveSettings();
  app_.pf.scenes.gotoScene("scene.game");
}

}  // namespace bb
