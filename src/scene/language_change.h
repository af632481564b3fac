// The pass-through scene after a change of language: drops every scene built with the old
// texts and opens the browser anew.
#pragma once

#include "engine/scene_manager.h"

namespace bb {

class App;

class LanguageChangeScene : public pf::Scene {
 public:
  explicit LanguageChangeScene(App& app) : app_(app) {}
  void show(pf::ScenePhase phase) override;

 private:
  App& app_;
};

}  // namespace bb
