// The app object: the platform's services and the game's shared modules, created by start-up.
#pragma once

#include <memory>

#include "config.h"
#include "mod/analytics.h"
#include "mod/localize.h"
#include "mod/log.h"
#include "mod/puzzle_db.h"
#include "mod/vars.h"
#include "platform/platform.h"

namespace bb {

class App {
 public:
  App(pf::Platform& platform, Config config);
  // Removes every scene first: they, their display objects, timers and listeners point into
  // the app.
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  pf::Platform& pf;
  Config config;
  Log log;
  std::unique_ptr<Html5Functions> html5_functions;
  Localize localize;
  Vars vars;
  PuzzleDb puzzles;
  Analytics analytics;

  // The first load of the shared state: flags, metrics, database, settings, statistics,
  // language, links, master volume.
  void loadVars();
  // Screen metrics and insets from the platform's current content area.
  void refreshScreenMetrics();
  // Makes code the language of the texts and of the shared state, and tells the device.
  void setLanguage(const std::string& code);

  // Shorthands for the scenes.
  std::string str(const std::string& key) const { return localize.str(key); }
  std::string resource(const std::string& name) const { return pf.files.resourcePath(name); }
  std::string image(const std::string& name) const { return resource(vars.imgDir + name); }
  std::string font(const std::string& name) const { return resource(vars.fontDir + name); }
  // The master volume that goes with the mute setting: sound on plays at 0.3.
  static float volumeFor(bool muted) { return muted ? 0.0f : 0.3f; }

 private:
  // The browser-information plug-in's late answer.
  pf::Timer browserAnswer_;
};

}  // namespace bb
