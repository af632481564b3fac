// The browser's scene phases.
#include "scene/menu/menu_scene.h"

#include "app.h"

namespace bb {

void MenuScene::create() { layer_ = std::make_unique<MenuLayer>(app_, view()); }

void MenuScene::show(pf::ScenePhase phase) {
  app_.pf.scenes.removeHidden();
  if (phase != pf::ScenePhase::Did) return;
  app_.analytics.sendScene();
  if (layer_) layer_->listen();
}

void MenuScene::hide(pf::ScenePhase phase) {
  if (phase == pf::ScenePhase::Will && layer_) layer_->releaseSound();
}

void MenuScene::destroy() { layer_.reset(); }

}  // namespace bb
