// The application shell: start-up, the splash, and the app-wide key, error and timer handlers.
#pragma once

#include <memory>
#include <string>

#include "app.h"
#include "mod/languageswitch.h"
#include "mod/performance.h"
#include "mod/screenshot.h"

namespace bb {

class Shell {
 public:
  static constexpr bool releaseBuild = true;
  explicit Shell(App& app) : app_(app) {}
  // The error listener points into the shell; its timers and key listener go with it.
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Start-up steps in order, ending with the splash timers.
  void start();

  bool onKeyEvent(const pf::KeyEvent& event);
  bool appUnhandledErrorListener(const pf::ErrorEvent& event);
  void monitorVars();
  void analyticsPost();
  void orientationChange();
  // The screen has settled at a new size: the metrics follow, the splash or the scene on screen
  // is laid out again for it, and the device report goes again once the orientation has turned.
  void screenChanged();
  void closeSplash();

  // The error text as reported: message, a space, the stack trace, build root path removed.
  static std::string cleanErrorText(const pf::ErrorEvent& event, const std::string& rootPath);

 private:
  void showSplash();
  void drawSafeAreaOverlay();
  App& app_;
  std::unique_ptr<Screenshot> screenshot_;
  std::unique_ptr<LanguageSwitch> languageSwitch_;
  std::unique_ptr<Performance> performance_;
  pf::Registration keyListener_, screenListener_;
  // The orientation of the last device report; none before the first.
  std::string reportedOrientation_;
  pf::Timer monitorTimer_, analyticsTimer_, splashShowTimer_, splashCloseTimer_;
  // How often the splash's end has waited for fonts on their way.
  int fontWaits_ = 0;
  pf::Group* splash_ = nullptr;
  pf::DisplayObject* safeAreaOverlay_ = nullptr;
};

}  // namespace bb
