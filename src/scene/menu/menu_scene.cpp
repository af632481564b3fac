// The browser's scene phases.
#include "scene/menu/menu_scene.h"

#include "app.h"

namespace bb {

// Drives the browser's layer through the scene steps and carries the player's place over a rebuild
// for a new screen size. handOver packs the place into a Kept, takeOver stores it, and create uses
// it up, so takeOver has to come before create.
struct MenuScene::Kept : pf::SceneState {
  MenuPlace place;
};

MenuScene::MenuScene(App& app) : app_(app) {}
MenuScene::~MenuScene() = default;

std::unique_ptr<pf::SceneState> MenuScene::handOver() {
  // Without a layer there is no place to keep.
  if (!layer_) return nullptr;
  auto kept = std::make_unique<Kept>();
  kept->place = layer_->place();
  return kept;
}

void MenuScene::takeOver(std::unique_ptr<pf::SceneState> state) {
  // A null state or one of another type is dropped here. Otherwise ownership moves to kept_, with
  // the release first so that it has a single owner.
  if (auto* kept = dynamic_cast<Kept*>(state.get())) {
    state.release();
    kept_.reset(kept);
  }
}

void MenuScene::create() {
  // Noted before the move below empties kept_; show needs it later.
  rebuilt_ = kept_ != nullptr;
  const std::unique_ptr<Kept> kept = std::move(kept_);
  layer_ = std::make_unique<MenuLayer>(app_, view(), kept ? &kept->place : nullptr);
}

void MenuScene::show(pf::ScenePhase phase) {
  app_.pf.scenes.removeHidden();
  if (phase != pf::ScenePhase::Did) return;
  // The same screen built again for a new size is no new view of it.
  if (!rebuilt_) app_.analytics.sendScene();
  if (layer_) layer_->listen();
}

void MenuScene::hide(pf::ScenePhase phase) {
  if (phase == pf::ScenePhase::Will && layer_) layer_->releaseSound();
}

void MenuScene::destroy() { layer_.reset(); }

}  // namespace bb
