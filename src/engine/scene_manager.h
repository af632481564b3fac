// Scenes registered by name, shown one at a time, changed between frames.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display_object.h"

namespace pf {

class ErrorSink;
class Stage;
class Transitions;

enum class ScenePhase { Will, Did };

// What a scene hands to the scene built in its place for a new screen.
struct SceneState {
  virtual ~SceneState() = default;
};

// A scene's view is built in create and lives until the scene is removed.
class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create() {}
  virtual void show(ScenePhase) {}
  virtual void hide(ScenePhase) {}
  virtual void destroy() {}
  // A rebuild for a new screen (SceneManager::rebuildCurrent): what the player would miss, their
  // place and the visit's state, goes to the scene built in this one's place, which takes it
  // over before its create. The scene that hands over gets no hide phases, only its destroy.
  virtual std::unique_ptr<SceneState> handOver() { return nullptr; }
  virtual void takeOver(std::unique_ptr<SceneState> state) { (void)state; }

  Group& view() { return *view_; }

 private:
  friend class SceneManager;
  Group* view_ = nullptr;
};

struct SceneEffect {
  enum class Kind { None, Fade, CrossFade, SlideLeft, SlideRight };
  Kind kind = Kind::None;
  long long timeMs = 0;
};

class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;
  SceneManager(Stage& stage, Transitions& transitions, ErrorSink& errors);
  ~SceneManager();

  void registerScene(const std::string& name, Factory factory);
  // Asks for a change; it happens between frames (applyPending), in this order: the old scene's
  // hide Will, the new scene's create (when it has no view) and show Will, the effect, the old
  // hide Did, the new show Did. Without an effect the two Did phases follow at once.
  void gotoScene(const std::string& name, SceneEffect effect = {});
  void applyPending();
  bool hasPending() const { return pending_.has_value() || rebuild_; }
  // Builds the scene on screen anew between frames, for a new screen: a new one from its
  // factory takes over what the old one hands over, then is created and shown (Will, Did) in
  // its place, with no effect and no shown listener. During a change it waits for the change
  // to end; a change that creates its scene meanwhile makes it needless.
  void rebuildCurrent() { rebuild_ = true; }

  // Destroys every scene that is not on screen (destroy phase, view removed).
  void removeHidden();
  void removeScene(const std::string& name);
  // Ends every scene now (destroy phase, view and its listeners destroyed, scene freed) and
  // forgets the factories, without the phases of a change still running. What registered the
  // scenes calls it before it goes, since the scenes point into it.
  void removeAll();
  // Frees the scenes removed so far. Their views' transitions and listeners may still call them
  // until the stage has collected those views, so the loop calls this after collecting.
  void releaseRemoved();
  // With recycling, a scene that has been hidden loses its view (destroy phase) at the change.
  void setRecycleOnSceneChange(bool on) { recycle_ = on; }

  // Name of the scene on screen (or being shown); empty before the first.
  const std::string& currentName() const { return current_; }
  Scene* current() const;
  Scene* find(const std::string& name) const;

  // Called with the name of each scene once its show Did phase has run.
  void setShownListener(std::function<void(const std::string&)> listener);

  // A group kept above every scene (overlays that belong to no scene).
  Group& overlay();

 private:
  struct Entry {
    Factory factory;
    std::unique_ptr<Scene> scene;
  };
  struct Pending {
    std::string name;
    SceneEffect effect;
  };
  void runPhase(const std::string& name, const std::function<void(Scene&)>& phase);
  void rebuild();
  void abandonChange();
  void startEffect(Scene* outgoing, Scene& incoming, SceneEffect effect);
  void finishChange();
  void resetView(Group& view, bool shown);
  void destroyScene(const std::string& name);
  Stage& stage_;
  Transitions& transitions_;
  ErrorSink& errors_;
  std::map<std::string, Entry> scenes_;
  std::optional<Pending> pending_;
  std::string current_;
  // The scene being hidden while an effect runs; it counts as on screen until the effect ends.
  std::string outgoing_;
  bool changing_ = false;
  // Removed scenes, kept until releaseRemoved: a phase of their own may be what removed them.
  std::vector<std::unique_ptr<Scene>> retired_;
  bool recycle_ = false;
  bool rebuild_ = false;
  Group* scenesLayer_ = nullptr;
  Group* overlay_ = nullptr;
  std::function<void(const std::string&)> shownListener_;
};

}  // namespace pf
