// Start-up and the handlers that stay in the background for the whole life of the app.
#include "shell.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/shapes.h"
#include "mod/puzzle_order.h"
#include "mod/settings_file.h"
#include "platform/files.h"
#include "scene/scenes.h"

namespace bb {

namespace {

// The names registered in the app-wide registry by design.
bool isAllowedGlobal(const std::string& name) {
  static const char* allowed[] = {"application",  "puzzleOrder", "orientationChange",
                                  "debug_system", "debug_scene", "debug_other"};
  for (const char* a : allowed)
    if (name == a) return true;
  return name.rfind("platform.", 0) == 0;
}

bool isDelimiter(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || c == '(' || c == ')' || c == '[' ||
         c == ']';
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Directories may name the player (a home folder) and load addresses differ at every run: only
// file names stay, so that one fault reads the same on every device. One pass, linear in the
// text: every "dir/" (and an address's "scheme://") goes, as do "[0x...]" and bare addresses
// of six and more hex digits; offsets ("+0x1a") stay.
std::string withoutDirectoriesAndAddresses(const std::string& text) {
  std::string out;
  size_t tokenStart = 0;  // where the current run of non-delimiters began in out
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/') {
      out.erase(tokenStart);
      continue;
    }
    const bool bracketed =
        c == '[' && i + 2 < text.size() && text[i + 1] == '0' && text[i + 2] == 'x';
    const bool bare = c == '0' && i + 1 < text.size() && text[i + 1] == 'x' &&
                      (out.empty() || (out.back() != '+' &&
                                       !std::isalnum(static_cast<unsigned char>(out.back()))));
    if (bracketed || bare) {
      size_t end = i + (bracketed ? 3 : 2);
      while (end < text.size() && isHex(text[end])) ++end;
      const size_t digits = end - i - (bracketed ? 3 : 2);
      if (bracketed && end < text.size() && text[end] == ']' && digits > 0) {
        while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
        i = end;
        tokenStart = out.size();
        continue;
      }
      if (bare && digits >= 6) {
        i = end - 1;
        continue;
      }
    }
    out += c;
    if (isDelimiter(c)) tokenStart = out.size();
  }
  return out;
}

}  // namespace

Shell::~Shell() { app_.pf.errors.clearListener(); }

void Shell::start() {
  pf::Platform& pf = app_.pf;
  pf.device().setStatusBarHidden(true);
  app_.loadVars();
  const Vars& v = app_.vars;
  if (!v.modeSimulator) pf.device().setMultitouch(true);
  pf.scenes.setRecycleOnSceneChange(true);
  if (!v.modeSimulator) {
    if (v.isAndroidGoogle || v.isAndroidAmazon) {
      const int level = pf.device().info().androidApiLevel;
      pf.device().setSystemBarMode(level > 0 && level < 19 ? "lowProfile" : "immersiveSticky");
    }
    if (v.isAppleDevice) {
      if (pf.device().supportsAudioSession()) pf.device().setAudioSessionAmbient();
      for (const std::string& name : pf::Files::listDirectory(pf.files.documentsDir()))
        pf.device().includeInBackup(pf.files.documentsPath(name));
    }
    if (v.isHTML5) {
      pf.device().setShaderVerbose(true);
      pf.device().setCursorVisible(true);
    }
  }
  pf.globals.set("application", "table");
  pf.globals.set("puzzleOrder", "function");
  pf.globals.set("orientationChange", "function");
  registerScenes(app_);
  if (v.modeSimulator) {
    screenshot_ = std::make_unique<Screenshot>(app_);
    languageSwitch_ = std::make_unique<LanguageSwitch>(app_);
  }
  if (v.modeDebugPerformance) {
    performance_ = std::make_unique<Performance>(app_);
    PerformanceStyle style;
    // Centred on the design width, not on the wider actual area; near the actual bottom.
    style.x = pf::ContentArea::kWidth / 2.0f;
    style.y = v.deviceHeight - 30;
    performance_->start(std::nullopt, style);
  }
  if (v.modeDebugSafeArea) drawSafeAreaOverlay();

  nlohmann::json settings = loadSettings(pf.store);
  puzzleOrder(app_, settings.is_object() ? &settings : nullptr, app_.puzzles);

  monitorTimer_ = pf.timers.performWithDelay(
      300000, [this](const pf::TimerEvent&) { monitorVars(); }, pf::Timers::kForever);
  // Without an endpoint there is nothing to deliver: no pass wakes the app.
  if (app_.analytics.isOn())
    analyticsTimer_ = pf.timers.performWithDelay(
        30000, [this](const pf::TimerEvent&) { analyticsPost(); }, pf::Timers::kForever);
  keyListener_ = pf.input.addKeyListener([this](const pf::KeyEvent& e) { return onKeyEvent(e); });
  screenListener_ = pf.screen.addListener([this] { screenChanged(); });
  app_.analytics.init();
  pf.errors.setListener([this](const pf::ErrorEvent& e) { return appUnhandledErrorListener(e); });
  if (!app_.puzzles.loaded())
    app_.analytics.sendEvent("error", "puzzles.json is missing or unreadable");

  // Before anything is shown: the splash still comes at its time, and the browser after it
  // finds its large pictures decoded.
  prepareBrowserPictures(app_);
  splashShowTimer_ =
      pf.timers.performWithDelay(200, [this](const pf::TimerEvent&) { showSplash(); });
  splashCloseTimer_ =
      pf.timers.performWithDelay(2000, [this](const pf::TimerEvent&) { closeSplash(); });
}

void Shell::showSplash() {
  const Vars& v = app_.vars;
  splash_ = app_.pf.stage.root().add<pf::Group>();
  auto* bg =
      splash_->add<pf::ImageObject>(app_.image("launch_bg.jpg"), v.deviceWidth, v.deviceHeight);
  bg->setId("launch_bg");
  bg->setPosition(v.deviceWidth / 2, v.deviceHeight / 2);
  auto* logo = splash_->add<pf::ImageObject>(app_.image("launch_logo.png"), 362, 104);
  logo->setId("launch_logo");
  logo->setPosition(v.deviceWidth / 2, v.deviceHeight / 2);
}

void Shell::closeSplash() {
  pf::Platform& pf = app_.pf;
  const char* const fonts[] = {"OpenSans-Bold.ttf", "OpenSans.ttf"};
  // The web's fonts come just after the first frame: the browser's texts wait for them, for ten
  // seconds at most (a server that lacks them must not hold the splash for ever).
  constexpr int kFontWaitMs = 100, kMostFontWaits = 100;
  for (const char* font : fonts) {
    if (!pf::Files::isArriving(app_.font(font)) || fontWaits_ >= kMostFontWaits) continue;
    ++fontWaits_;
    splashCloseTimer_ =
        pf.timers.performWithDelay(kFontWaitMs, [this](const pf::TimerEvent&) { closeSplash(); });
    return;
  }
  for (const char* font : fonts) pf.textLayout().measure({app_.font(font), 24}, "");
  if (splash_) splash_->removeSelf();
  splash_ = nullptr;
  orientationChange();
  pf.device().setIdleTimer(false);
  pf.scenes.gotoScene("scene.menu");
  splashCloseTimer_.cancel();
}

void Shell::orientationChange() {
  app_.refreshScreenMetrics();
  if (app_.vars.modeDebugSafeArea) drawSafeAreaOverlay();
  app_.analytics.sendDevice();
  reportedOrientation_ = app_.pf.device().info().orientation;
}

void Shell::screenChanged() {
  app_.refreshScreenMetrics();
  if (app_.vars.modeDebugSafeArea) drawSafeAreaOverlay();
  if (splash_) {
    splash_->removeSelf();
    showSplash();
  }
  app_.pf.scenes.rebuildCurrent();
  const std::string& orientation = app_.pf.device().info().orientation;
  if (!reportedOrientation_.empty() && orientation != reportedOrientation_) {
    app_.analytics.sendDevice();
    reportedOrientation_ = orientation;
  }
}

void Shell::drawSafeAreaOverlay() {
  if (safeAreaOverlay_) safeAreaOverlay_->removeSelf();
  const pf::Bounds safe = app_.pf.stage.contentArea().safe;
  auto* r = app_.pf.scenes.overlay().add<pf::RectObject>(safe.width(), safe.height());
  r->setAnchor(0, 0);
  r->setPosition(safe.x0, safe.y0);
  r->setAlpha(0.2f);
  safeAreaOverlay_ = r;
}

bool Shell::onKeyEvent(const pf::KeyEvent& event) {
  if ((event.keyName != "back" && event.keyName != "escape") || event.phase != pf::KeyPhase::Up)
    return false;
  if (app_.vars.disableQuit) return true;
  const std::string title = app_.str("POPUP_CLOSE_HD");
  const std::string message = app_.str("POPUP_TXT");
  const std::vector<std::string> buttons = {app_.str("POPUP_BTN2"), app_.str("POPUP_BTN1")};
  app_.pf.alert().show(title, message, buttons, [this](int index) {
    if (index != 2) return;
    app_.pf.device().requestQuit();
    keyListener_.reset();
    app_.pf.errors.clearListener();
  });
  return true;
}

std::string Shell::cleanErrorText(const pf::ErrorEvent& event, const std::string& rootPath) {
  std::string text = (event.message.empty() ? "nil" : event.message) + " " +
                     (event.stackTrace.empty() ? "nil" : event.stackTrace);
  if (!rootPath.empty()) {
    for (size_t at = text.find(rootPath); at != std::string::npos; at = text.find(rootPath, at))
      text.erase(at, rootPath.size());
  }
  return withoutDirectoriesAndAddresses(text);
}

bool Shell::appUnhandledErrorListener(const pf::ErrorEvent& event) {
  app_.analytics.sendEvent("error", cleanErrorText(event, app_.vars.appRootPath));
  return releaseBuild;
}

void Shell::monitorVars() {
  for (const auto& [name, value] : app_.pf.globals.all())
    if (!isAllowedGlobal(name)) app_.analytics.sendEvent("leak", name + "-" + value);
}

void Shell::analyticsPost() {
  app_.analytics.postEvents();
  app_.vars.analyticsDateToUse = static_cast<long long>(app_.pf.clock.epochSeconds()) + 30;
}

}  // namespace bb
