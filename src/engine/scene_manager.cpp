// The scene manager: scenes by name, changes between frames in a fixed order of phases.
#include "scene_manager.h"

#include <stdexcept>
#include <utility>

#include "errors.h"
#include "stage.h"
#include "transitions.h"

namespace pf {

SceneManager::SceneManager(Stage& stage, Transitions& transitions, ErrorSink& errors)
    : stage_(stage), transitions_(transitions), errors_(errors) {
  scenesLayer_ = stage_.root().add<Group>();
  overlay_ = stage_.root().add<Group>();
}

SceneManager::~SceneManager() {
  // The views go before the scenes whose listeners they hold.
  scenesLayer_->removeSelf();
  overlay_->removeSelf();
  stage_.collectGarbage();
}

void SceneManager::registerScene(const std::string& name, Factory factory) {
  scenes_[name].factory = std::move(factory);
}

void SceneManager::gotoScene(const std::string& name, SceneEffect effect) {
  if (!scenes_.count(name)) throw std::invalid_argument("no scene registered as " + name);
  pending_ = Pending{name, effect};
}

// A view at rest: in place, opaque, on top when shown.
void SceneManager::resetView(Group& view, bool shown) {
  view.setPosition(0, 0);
  view.setAlpha(1);
  view.setVisible(shown);
  if (shown) view.toFront();
}

// Looked up afresh for every phase, since a phase may remove any scene.
void SceneManager::runPhase(const std::string& name, const std::function<void(Scene&)>& phase) {
  Scene* scene = find(name);
  if (scene) errors_.guard([&] { phase(*scene); });
}

void SceneManager::applyPending() {
  if (changing_) return;
  if (!pending_) {
    if (rebuild_) rebuild();
    return;
  }
  const Pending request = std::move(*pending_);
  pending_.reset();
  Entry& next = scenes_.at(request.name);
  if (request.name == current_ && next.scene) {
    if (rebuild_) rebuild();
    return;
  }
  if (!next.scene) {
    errors_.guard([&] { next.scene = next.factory(); });
    if (!next.scene) return;
  }
  // Created now, the new scene is laid out for the screen as it is.
  if (!next.scene->view_) rebuild_ = false;

  outgoing_ = current_;
  runPhase(outgoing_, [](Scene& s) { s.hide(ScenePhase::Will); });
  current_ = request.name;
  if (Scene* scene = find(current_); scene && !scene->view_) {
    scene->view_ = scenesLayer_->add<Group>();
    bool built = false;
    runPhase(current_, [&built](Scene& s) {
      s.create();
      built = true;
    });
    if (!built && find(outgoing_)) return abandonChange();
  }
  if (Scene* scene = find(current_); scene && scene->view_) resetView(*scene->view_, true);
  runPhase(current_, [](Scene& s) { s.show(ScenePhase::Will); });

  Scene* incoming = find(current_);
  Scene* old = find(outgoing_);
  if (incoming && incoming->view_ && request.effect.kind != SceneEffect::Kind::None &&
      request.effect.timeMs > 0) {
    startEffect(old && old->view_ ? old : nullptr, *incoming, request.effect);
  } else {
    finishChange();
  }
}

void SceneManager::rebuild() {
  rebuild_ = false;
  const std::string name = current_;
  Scene* old = find(name);
  if (!old || !old->view_) return;
  std::unique_ptr<SceneState> state;
  errors_.guard([&] { state = old->handOver(); });
  destroyScene(name);
  Entry& entry = scenes_.at(name);
  // A destroy phase that asked for another scene has the last word.
  if (entry.scene || pending_) return;
  errors_.guard([&] { entry.scene = entry.factory(); });
  if (!entry.scene) return;
  current_ = name;
  entry.scene->view_ = scenesLayer_->add<Group>();
  errors_.guard([&] { entry.scene->takeOver(std::move(state)); });
  runPhase(name, [](Scene& s) { s.create(); });
  if (Scene* scene = find(name); scene && scene->view_) resetView(*scene->view_, true);
  runPhase(name, [](Scene& s) { s.show(ScenePhase::Will); });
  runPhase(name, [](Scene& s) { s.show(ScenePhase::Did); });
}

// A scene whose creation failed part-way is never shown: it goes, and the scene it was to
// replace is shown again, as after a change back to it.
void SceneManager::abandonChange() {
  const std::string failed = std::exchange(current_, std::exchange(outgoing_, {}));
  destroyScene(failed);
  if (Scene* scene = find(current_); scene && scene->view_) resetView(*scene->view_, true);
  runPhase(current_, [](Scene& s) { s.show(ScenePhase::Will); });
  finishChange();
}

void SceneManager::startEffect(Scene* outgoing, Scene& incoming, SceneEffect effect) {
  Group& in = *incoming.view_;
  const long long t = effect.timeMs;
  const float w = stage_.contentArea().actualWidth;
  TweenParams out, enter;
  out.timeMs = enter.timeMs = t;
  switch (effect.kind) {
    case SceneEffect::Kind::Fade:
      // Out in the first half, in during the second.
      out.timeMs = t / 2;
      out.alpha = 0;
      enter.delayMs = t / 2;
      enter.timeMs = t - t / 2;
      in.setAlpha(0);
      enter.alpha = 1;
      break;
    case SceneEffect::Kind::CrossFade:
      out.alpha = 0;
      in.setAlpha(0);
      enter.alpha = 1;
      break;
    case SceneEffect::Kind::SlideLeft:
      out.x = -w;
      in.setX(w);
      enter.x = 0;
      break;
    case SceneEffect::Kind::SlideRight:
      out.x = w;
      in.setX(-w);
      enter.x = 0;
      break;
    case SceneEffect::Kind::None:
      break;
  }
  changing_ = true;
  if (outgoing) transitions_.to(*outgoing->view_, out);
  // The incoming view's transition ends last: its completion ends the change.
  enter.onComplete = [this] { finishChange(); };
  transitions_.to(in, enter);
}

void SceneManager::finishChange() {
  changing_ = false;
  const std::string old = std::exchange(outgoing_, {});
  if (Scene* scene = find(old); scene && scene->view_ && old != current_) {
    resetView(*scene->view_, false);
    runPhase(old, [](Scene& s) { s.hide(ScenePhase::Did); });
    if (recycle_) destroyScene(old);
  }
  runPhase(current_, [](Scene& s) { s.show(ScenePhase::Did); });
  if (shownListener_ && find(current_)) errors_.guard([&] { shownListener_(current_); });
}

void SceneManager::destroyScene(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end() || !it->second.scene) return;
  // Removing a scene that takes part in a running change ends the change first.
  if (changing_ && (name == current_ || name == outgoing_)) {
    for (const std::string& n : {current_, outgoing_})
      if (Scene* s = find(n); s && s->view_) {
        transitions_.cancel(*s->view_);
        resetView(*s->view_, n == current_);
      }
    finishChange();
    if (!it->second.scene) return;
  }
  runPhase(name, [](Scene& s) { s.destroy(); });
  if (!it->second.scene) return;
  if (Group* view = std::exchange(it->second.scene->view_, nullptr)) view->removeSelf();
  retired_.push_back(std::move(it->second.scene));
  if (name == current_) current_.clear();
}

void SceneManager::removeHidden() {
  for (auto& [name, entry] : scenes_)
    if (entry.scene && name != current_ && name != outgoing_) destroyScene(name);
}

void SceneManager::removeScene(const std::string& name) { destroyScene(name); }

void SceneManager::removeAll() {
  pending_.reset();
  for (const std::string& n : {current_, outgoing_})
    if (Scene* s = find(n); s && s->view_) transitions_.cancel(*s->view_);
  changing_ = false;
  outgoing_.clear();
  for (auto& [name, entry] : scenes_) destroyScene(name);
  // A destroy phase may have asked for a change; nothing is left to go to.
  pending_.reset();
  scenes_.clear();
  current_.clear();
  stage_.collectGarbage();
  retired_.clear();
}

void SceneManager::releaseRemoved() { retired_.clear(); }

Scene* SceneManager::current() const { return find(current_); }

Scene* SceneManager::find(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second.scene.get();
}

void SceneManager::setShownListener(std::function<void(const std::string&)> listener) {
  shownListener_ = std::move(listener);
}

Group& SceneManager::overlay() { return *overlay_; }

}  // namespace pf
