// The puzzle browser, "scene.menu": the home screen that lists the puzzles of a difficulty.
#pragma once

#include <memory>

#include "engine/scene_manager.h"
#include "scene/menu/menu_layer.h"

namespace bb {

class App;

// Built anew on every visit: the layer lives from the create step to the destroy step.
class MenuScene : public pf::Scene {
 public:
  explicit MenuScene(App& app);
  ~MenuScene() override;

  void create() override;
  void show(pf::ScenePhase phase) override;
  void hide(pf::ScenePhase phase) override;
  void destroy() override;
  // For a new screen the browser is built again at the player's place.
  std::unique_ptr<pf::SceneState> handOver() override;
  void takeOver(std::unique_ptr<pf::SceneState> state) override;

  MenuLayer* layer() { return layer_.get(); }

 private:
  struct Kept;
  App& app_;
  std::unique_ptr<Kept> kept_;  // from takeOver until create
  bool rebuilt_ = false;
  std::unique_ptr<MenuLayer> layer_;
};

}  // namespace bb
