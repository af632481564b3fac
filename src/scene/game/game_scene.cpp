// The game scene's visit: entry, the screen, the controls' actions, keys, app events, leaving.
#include "scene/game/game_scene.h"

#include "app.h"
#include "game/animal_pair.h"
#include "game/puzzle_grids.h"
#include "mod/puzzle_db.h"
#include "mod/settings_file.h"
#include "scene/game/game_layout.h"
#include "scene/game/level_label.h"
#include "ui/popup.h"

namespace bb {

namespace {

// Runs one visit to a puzzle: create loads the puzzle and its stores, builds the screen and starts
// the timer, show attaches the taps, and hide drops sounds, timer and listeners. The controls'
// actions change rules_, after which refresh redraws buttons and board from the rules, and a
// change that solves the grid goes on to complete. For a new screen, handOver moves the visit into
// a Kept, takeOver stores that in the new scene, and create continues from it instead of loading.
// When loading fails playable_ stays false, so show attaches nothing and handOver gives nothing.
constexpr const char* kMenuScene = "scene.menu";
constexpr float kIconSide = 30;
constexpr float kLabelSize = 18;

// Reacts to the release and not the press, so one stroke of the key leaves once.
bool isLeavingKey(const pf::KeyEvent& e) {
  return e.phase == pf::KeyPhase::Up &&
         (e.keyName == "back" || e.keyName == "escape" || e.keyName == "menu");
}

}  // namespace

// The visit in transit between two scenes. The rules work on the three stores and the timer's tick
// on the PlayTime, all by address; moving the unique_ptrs leaves those objects where they are, so
// the links still hold. Members are destroyed in reverse order, so the rules go before their
// stores and the timer before the time it counts into.
struct GameScene::Kept : pf::SceneState {
  int pzlId = 0, n = 0;
  nlohmann::json settings;
  std::unique_ptr<SavedGameFile> savedFile;
  std::unique_ptr<StepFiles> stepFiles;
  std::unique_ptr<BestTimesFile> bestTimes;
  std::unique_ptr<GameRules> rules;
  std::unique_ptr<PlayTime> playTime;
  PlayTimer timer;
  GameResults resultsShown;
  std::optional<float> helpAt;  // open, scrolled to this place
  bool resumeOpen = false, resetOpen = false, resultsOpen = false;

  explicit Kept(pf::Timers& timers) : timer(timers) {}
};

GameScene::GameScene(App& app) : app_(app), timer_(app.pf.timers) {}
GameScene::~GameScene() = default;

// Empties this scene: afterwards rules_, playTime_ and the stores are null here, which is why the
// listeners are dropped before it returns, as their handlers use these members.
std::unique_ptr<pf::SceneState> GameScene::handOver() {
  if (!playable_) return nullptr;
  // On its way to the browser: it goes now rather than be built again first.
  if (leaveTimer_.exists()) {
    // The waiting callback belongs to this scene, so it is cancelled and its work is done here at
    // once; the null result means that no visit is carried on.
    leaveTimer_.cancel();
    app_.vars.puzzle_id.reset();
    app_.vars.gameHadFinished = false;
    timer_.cancel();
    app_.pf.scenes.gotoScene(kMenuScene);
    return nullptr;
  }
  auto kept = std::make_unique<Kept>(app_.pf.timers);
  kept->pzlId = pzlId_;
  kept->n = n_;
  kept->settings = std::move(settings_);
  kept->savedFile = std::move(savedFile_);
  kept->stepFiles = std::move(stepFiles_);
  kept->bestTimes = std::move(bestTimes_);
  kept->rules = std::move(rules_);
  kept->playTime = std::move(playTime_);
  kept->timer.takeOver(timer_);
  kept->resultsShown = resultsShown_;
  // An empty helpAt means the help was closed; a place of 0 still counts as open, since goOn tests
  // the optional and not its value.
  if (explanation_->popup().isShown()) kept->helpAt = explanation_->place();
  kept->resumeOpen = resume_.popup->isShown();
  kept->resetOpen = reset_.popup->isShown();
  kept->resultsOpen = results_->popup().isShown();
  stopListening();
  return kept;
}

// Ownership moves only once the cast has succeeded. A null state or one of another type stays in
// the argument and is freed with it, and create then loads the puzzle afresh.
void GameScene::takeOver(std::unique_ptr<pf::SceneState> state) {
  if (auto* kept = dynamic_cast<Kept*>(state.get())) {
    state.release();
    kept_.reset(kept);
  }
}

void GameScene::create() {
  if (kept_) return goOn();
  playable_ = load();
  if (!playable_) {
    app_.analytics.sendEvent(
        "error", "puzzle " + (app_.vars.puzzle_id ? std::to_string(*app_.vars.puzzle_id) : "") +
                     " cannot be played");
    app_.vars.puzzle_id.reset();
    app_.pf.scenes.gotoScene(kMenuScene);
    return;
  }
  enter();
  buildScreen();
  const SavedGame& saved = rules_->saved();
  // The saved time goes in before the timer starts, so that the ticks count on from it.
  playTime_->restore(saved.playtime);
  // The tick holds the PlayTime object and not the scene, so it goes on working after handOver has
  // moved both to another scene.
  timer_.start([time = playTime_.get()] { time->checkTime(); });
  if (rules_->funcCheck()) {
    // Solved by a visit that ended before its completion was through: this one completes it,
    // with the time the saved game holds.
    refresh();
    complete();
  } else if (saved.playtime != 0 && saved.finished == 0) {
    // The timer is started first and paused here because both buttons of the popup end in resume,
    // which acts only on a paused timer.
    timer_.pause();
    openPopup(app_, *resume_.popup, false);
  }
  explanation_->openIfUnread();
  refresh();
}

void GameScene::goOn() {
  // Taken into a local, so kept_ is empty from here on and the emptied Kept is freed when goOn
  // ends.
  std::unique_ptr<Kept> kept = std::move(kept_);
  rebuilt_ = true;
  playable_ = true;
  pzlId_ = kept->pzlId;
  n_ = kept->n;
  settings_ = std::move(kept->settings);
  savedFile_ = std::move(kept->savedFile);
  stepFiles_ = std::move(kept->stepFiles);
  bestTimes_ = std::move(kept->bestTimes);
  rules_ = std::move(kept->rules);
  playTime_ = std::move(kept->playTime);
  timer_.takeOver(kept->timer);
  resultsShown_ = kept->resultsShown;
  enter();
  buildScreen();
  // A newly built results popup holds no time and zero counts, so its texts are filled again
  // before it is shown.
  if (kept->resultsOpen)
    results_->setResults(playTime_->highscore, resultsShown_.hints, resultsShown_.erases);
  refresh();
  if (kept->helpAt) explanation_->reopenAt(*kept->helpAt);
  // The loop leaves the timer alone: it came over paused or running, as the old scene had it.
  for (auto [open, popup] : {std::pair{kept->resumeOpen, resume_.popup},
                             {kept->resetOpen, reset_.popup},
                             {kept->resultsOpen, &results_->popup()}})
    if (open) showPopupOpen(app_, *popup, false);
}

// Shared by a fresh visit and goOn. The listeners capture this scene, so a rebuilt one must
// register its own rather than take over those of the old scene.
void GameScene::enter() {
  pf::Platform& pf = app_.pf;
  click_ = loadClickSound(app_);
  fanfare_ = pf.audio().load(app_.resource(app_.vars.audioDir + "game_win.mp3"));
  keyListener_ = pf.input.addKeyListener([this](const pf::KeyEvent& e) { return onKey(e); });
  systemListener_ =
      pf.input.addSystemListener([this](const pf::SystemEvent& e) { return onSystem(e); });
  // Set from the start, so that no order of the key handlers lets the shell offer to quit.
  app_.vars.disableQuit = true;
}

// Fails when the database has no record of the id or the grids cannot be split; the saved game,
// the step files and the rules are then not made. A missing id is looked up as 0.
bool GameScene::load() {
  pf::Platform& pf = app_.pf;
  pzlId_ = app_.vars.puzzle_id.value_or(0);
  n_ = app_.vars.pzl_boxes.value_or(0);
  bestTimes_ = std::make_unique<BestTimesFile>(pf.store);
  settings_ = loadSettings(pf.store);
  const PuzzleRecord* record = app_.puzzles.find(pzlId_);
  if (!record) return false;
  // The size handed over in vars wins; the record's own counts only when that is missing or 0.
  if (n_ == 0) n_ = record->boxes;
  auto grids = splitGrids({record->grid_puzzle, record->grid_solution}, n_);
  if (!grids) return false;
  savedFile_ = std::make_unique<SavedGameFile>(pf.store, pf.files, pzlId_);
  // The cell count is read here because the grids are moved into the rules just below.
  stepFiles_ = std::make_unique<StepFiles>(pf.store, pf.files, pzlId_, grids->cells());
  rules_ = std::make_unique<GameRules>(GameStores{*savedFile_, *stepFiles_, *bestTimes_}, pf.random,
                                       pzlId_, std::move(*grids), getAnimalId(pf.random));
  return true;
}

// Needs rules_ and settings_ filled, by load or goOn: the board takes its animals from the saved
// game and the help popup takes the settings.
void GameScene::buildScreen() {
  pf::Group& v = view();
  const Vars& vars = app_.vars;
  for (const char* file :
       {"background.jpg", "overlay_top.png", "overlay_middle.png", "overlay_bottom.png"}) {
    auto* image = v.add<pf::ImageObject>(app_.image(file), vars.deviceWidth, vars.deviceHeight);
    image->setAnchor(0, 0);
  }
  const GameLayout layout = GameLayout::forScreen(n_, vars);
  const ButtonFace iconFace = scaledFace(button_face::smallIcon, layout.controlScale);
  const ButtonFace textFace = scaledFace(button_face::barText, layout.controlScale);
  const auto icon = [&](const std::string& id, pf::Point place, std::function<void()> action) {
    ButtonWithTwin b = createButtonWithTwin(app_, v, id, iconFace,
                                            ButtonContent::icon(id + ".png", kIconSide), place);
    b.live->setAction(std::move(action));
    return b;
  };
  // Has no twin, since refresh never disables the menu.
  btnMenu_ = createButton(app_, v, "btn_menu", iconFace,
                          ButtonContent::icon("btn_menu.png", kIconSide), layout.menu);
  btnMenu_->setAction([this] { leave(); });
  // Only asks; the grid is untouched until the popup's first button calls startOver, and the timer
  // stands still meanwhile.
  btnReset_ = icon("btn_reset", layout.reset, [this] {
    openPopup(app_, *reset_.popup, false);
    timer_.pause();
  });
  // Redo, undo and hint pass the rules' answer to afterChange just as a tap does, so each of them
  // can complete the game.
  btnNext_ = icon("btn_next_step", layout.nextStep, [this] { afterChange(rules_->redo()); });
  btnPrev_ = icon("btn_prev_step", layout.prevStep, [this] { afterChange(rules_->undo()); });
  btnHint_ = icon("btn_hint", layout.hint, [this] { afterChange(rules_->hint()); });
  createLevelLabel(app_, v, levelLabelText(pzlId_, n_), layout.label, layout.labelScale);
  board_ = std::make_unique<Board>(app_, v, n_, rules_->saved().animals, layout.board);

  const auto text = [&](const std::string& id, const char* key, pf::Point place,
                        std::function<void()> action) {
    ButtonWithTwin b = createButtonWithTwin(app_, v, id, textFace,
                                            ButtonContent::label(app_.str(key), kLabelSize), place);
    b.live->setAction(std::move(action));
    return b;
  };
  // Goes round afterChange, so a check by itself never completes the game.
  btnCheck_ = text("btn_check", "BTN_CHECKERRORS", layout.check, [this] {
    rules_->check();
    refresh();
  });
  btnExplanation_ = text("btn_explanation", "BTN_EXPLANATION", layout.explanation,
                         [this] { explanation_->open(); });
  btnErase_ = text("btn_eraseerrors", "BTN_ERASEERRORS", layout.eraseErrors,
                   [this] { afterChange(rules_->eraseErrors()); });
  btnShowSolution_ = text("btn_showsolution", "BTN_SHOWSOLUTION", layout.solution,
                          [this] { afterChange(rules_->showSolution()); });
  // Lies at the same place as the show button; refresh decides which of the two is seen.
  btnHideSolution_ =
      createButton(app_, v, "btn_hidesolution", textFace,
                   ButtonContent::label(app_.str("BTN_HIDESOLUTION"), kLabelSize), layout.solution);
  btnHideSolution_->setAction([this] {
    rules_->hideSolution();
    refresh();
  });

  explanation_ = std::make_unique<ExplanationPopup>(
      app_, v, settings_,
      ExplanationPopup::Hooks{[this] { timer_.pause(); }, [this] { timer_.resume(); }});
  // The button actions below hold copies of this, as the local itself ends with buildScreen.
  const auto closeAndRunOn = [this](ConfirmPopup& popup) {
    closePopup(app_, *popup.popup);
    timer_.resume();
  };
  resume_ = createConfirmPopup(app_, v, "popup_resume",
                               {app_.str("POPUP_RESUME_HD"), app_.str("POPUP_RESUME_TXT"),
                                app_.str("BTN_RESUME"), app_.str("BTN_STARTOVER")});
  resume_.btn1->setAction([this, closeAndRunOn] { closeAndRunOn(resume_); });
  resume_.btn2->setAction([this] { startOver(*resume_.popup); });
  reset_ = createConfirmPopup(app_, v, "popup_reset",
                              {app_.str("POPUP_RESET_HD"), app_.str("POPUP_RESET_TXT"),
                               app_.str("POPUP_BTN1"), app_.str("POPUP_BTN2")});
  // Here the first button starts over and the second plays on, the reverse of the resume popup.
  reset_.btn1->setAction([this] { startOver(*reset_.popup); });
  reset_.btn2->setAction([this, closeAndRunOn] { closeAndRunOn(reset_); });
  results_ = std::make_unique<ResultsPopup>(app_, v);
  results_->continueButton().setAction([this] { continueToMenu(); });
  results_->viewSolutionButton().setAction([this] { viewSolvedBoard(); });
}

// Has to follow each change of the rules' state, as the buttons and the board do not update by
// themselves.
void GameScene::refresh() {
  const GameControls& c = rules_->controls();
  btnReset_.setEnabled(c.reset);
  btnNext_.setEnabled(c.redo);
  btnPrev_.setEnabled(c.undo);
  btnHint_.setEnabled(c.hint);
  btnCheck_.setEnabled(c.check);
  btnExplanation_.setEnabled(c.explanation);
  btnErase_.setEnabled(c.erase);
  btnShowSolution_.setEnabled(c.solution == SolutionControl::Show);
  // Disabling the show button leaves its twin in view, which would lie under the hide button at
  // the same place.
  if (c.solutionShown()) btnShowSolution_.twin->setVisible(false);
  btnHideSolution_->setVisible(c.solutionShown());
  board_->draw(rules_->cells(), rules_->grids(), c.boardLocked);
}

void GameScene::show(pf::ScenePhase phase) {
  if (phase != pf::ScenePhase::Did || !playable_) return;
  app_.pf.scenes.removeHidden();
  // The same screen built again for a new size is no new view of it.
  if (!rebuilt_) app_.analytics.sendScene();
  handler_ = std::make_unique<ButtonHandler>(app_, click_);
  // Only the live buttons are attached, so a twin does not react.
  for (Button* b :
       {btnMenu_, btnReset_.live, btnNext_.live, btnPrev_.live, btnHint_.live, btnCheck_.live,
        btnExplanation_.live, btnErase_.live, btnShowSolution_.live, btnHideSolution_, resume_.btn1,
        resume_.btn2, reset_.btn1, reset_.btn2, &results_->continueButton(),
        &results_->viewSolutionButton(), &explanation_->closeButton()})
    handler_->attach(*b);
  // Each cell is asked once, here: one that is not tappable now gets no listener. A later lock of
  // the board works through the overlay instead, so these listeners can stay.
  for (size_t i = 0; i < board_->cellCount(); ++i)
    if (rules_->isTappable(i))
      board_->square(i).addTapListener([this, i](const pf::TapEvent&) { return onCellTap(i); });
}

void GameScene::hide(pf::ScenePhase phase) {
  if (phase != pf::ScenePhase::Will) return;
  click_.reset();
  fanfare_.reset();
  // Cleared only now, after every key handler has seen the key that left the scene.
  app_.vars.disableQuit = false;
  app_.vars.gameHadFinished = false;
  // Also reached after leave, which has already cancelled the timer and dropped the listeners;
  // doing both again covers the ways out that did not.
  timer_.cancel();
  stopListening();
}

bool GameScene::onCellTap(size_t i) {
  afterChange(rules_->tap(i));
  return true;
}

// Draws first, so that the solving move is on the board when the results popup opens over it.
void GameScene::afterChange(bool solved) {
  refresh();
  if (solved) complete();
}

void GameScene::complete() {
  // Kept in a member because completing removes the saved game the counts come from, and goOn
  // needs them to fill a rebuilt popup.
  resultsShown_ = rules_->complete(playTime_->highscore);
  results_->setResults(playTime_->highscore, resultsShown_.hints, resultsShown_.erases);
  openPopup(app_, results_->popup(), false);
  // From here on leaving deletes the saved game instead of writing to it, and a suspend writes no
  // time.
  app_.vars.gameHadFinished = true;
  app_.pf.audio().play(fanfare_.get());
  timer_.pause();
}

// Serves the resume and the reset popup. Both open with the timer paused, so resume at the end
// sets the same timer going again, now counting from 0.
void GameScene::startOver(Popup& from) {
  rules_->startOver();
  playTime_->restore(0);
  refresh();
  closePopup(app_, from);
  timer_.resume();
}

// The listeners go first, so that a back key during the slide cannot start a second exit through
// leave. While leaveTimer_ waits, handOver finishes the exit itself if the screen changes.
void GameScene::continueToMenu() {
  stopListening();
  closePopup(app_, results_->popup());
  // Leaves once the panel has slid away.
  leaveTimer_ = app_.pf.timers.performWithDelay(Popup::kSlideMs, [this](const pf::TimerEvent&) {
    app_.vars.puzzle_id.reset();
    app_.vars.gameHadFinished = false;
    timer_.cancel();
    app_.pf.scenes.gotoScene(kMenuScene);
  });
}

// gameHadFinished stays set, so the menu button, which still works, deletes the saved game on the
// way out.
void GameScene::viewSolvedBoard() {
  rules_->viewSolvedBoard();
  refresh();
  closePopup(app_, results_->popup());
}

void GameScene::leave() {
  timer_.cancel();
  // Has to come before gameHadFinished is cleared below, or a solved game would be written as one
  // still in play.
  if (app_.vars.gameHadFinished)
    rules_->deleteSavedGame();
  else
    rules_->writeOnLeave(playTime_->levelTime);
  app_.vars.puzzle_id.reset();
  app_.vars.gameHadFinished = false;
  app_.pf.scenes.gotoScene(kMenuScene);
  stopListening();
}

bool GameScene::onKey(const pf::KeyEvent& event) {
  app_.vars.disableQuit = true;
  if (!isLeavingKey(event)) return false;
  app_.pf.audio().play(click_.get());
  leave();
  return true;
}

bool GameScene::onSystem(const pf::SystemEvent& event) {
  const bool finished = app_.vars.gameHadFinished;
  switch (event.type) {
    case pf::SystemEventType::Start:
      break;
    case pf::SystemEventType::Suspend:
      // Written already at suspend, because the system may end an app in the background without an
      // Exit event.
      if (!finished) rules_->writePlaytime(playTime_->levelTime);
      timer_.pause();
      break;
    case pf::SystemEventType::Resume:
      if (finished)
        rules_->deleteSavedGame();
      else
        timer_.resume();
      break;
    case pf::SystemEventType::Exit:
      if (finished)
        rules_->deleteSavedGame();
      else
        rules_->writePlaytime(playTime_->levelTime);
      timer_.cancel();
      break;
  }
  return true;
}

void GameScene::stopListening() {
  keyListener_.reset();
  systemListener_.reset();
}

}  // namespace bb
