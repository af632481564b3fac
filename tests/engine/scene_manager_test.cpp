// The scene manager: the order of phases with and without effects, removal, recycling, variables.
#include "engine/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/shapes.h"

namespace pf {
namespace {

using Log = std::vector<std::string>;

// Logs "<name> <phase>" for every phase and runs the test's hook for it.
class RecordingScene : public Scene {
 public:
  // The log and the hooks are held by reference, so a hook that a test sets or erases after the
  // scene was built counts from the next phase on.
  RecordingScene(std::string name, Log& log, std::map<std::string, std::function<void()>>& hooks)
      : name_(std::move(name)), log_(log), hooks_(hooks) {}
  void create() override { on("create"); }
  void show(ScenePhase p) override { on(p == ScenePhase::Will ? "show will" : "show did"); }
  void hide(ScenePhase p) override { on(p == ScenePhase::Will ? "hide will" : "hide did"); }
  void destroy() override { on("destroy"); }
  // Hands on how many scenes came before it in a rebuild.
  std::unique_ptr<SceneState> handOver() override {
    // The hook runs before the state is built, so a test can act in the middle of a hand-over, for
    // example by asking for another scene.
    on("hand over");
    auto state = std::make_unique<Carried>();
    state->generation = generation_ + 1;
    return state;
  }
  void takeOver(std::unique_ptr<SceneState> state) override {
    // The cast is unchecked, so the state must come from the handOver() of another RecordingScene.
    // A rebuild meets this by using the factory registered under the same name.
    generation_ = static_cast<Carried&>(*state).generation;
    on("take over " + std::to_string(generation_));
  }

 private:
  struct Carried : SceneState {
    int generation = 0;
  };
  int generation_ = 0;
  void on(const std::string& phase) {
    const std::string entry = name_ + " " + phase;
    // Logged before the hook is looked up, so a phase whose hook throws still shows in the log.
    log_.push_back(entry);
    if (auto it = hooks_.find(entry); it != hooks_.end()) it->second();
  }
  std::string name_;
  Log& log_;
  std::map<std::string, std::function<void()>>& hooks_;
};

// Puts two recording scenes, menu and game, on a Core. Their phases and the manager's shown
// notices go into one log, so that the tests can check the order between them.
class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"menu", "game"})
      scenes.registerScene(name, [this, name] {
        // Counts factory calls, which tells a scene that was built anew from one that was only
        // shown again. The lambda copies just the pointer in name; that is enough, as it points to
        // a string literal.
        ++made[name];
        return std::make_unique<RecordingScene>(name, log, hooks);
      });
    scenes.setShownListener([this](const std::string& name) { log.push_back("shown " + name); });
  }
  void stepTo(long long ms) { core.stepTo(ms); }
  // Shows menu at 0 and forgets its log.
  void startOnMenu() {
    scenes.gotoScene("menu");
    stepTo(0);
    // Only the log is emptied: made["menu"] stays at 1, and the tests count on from there.
    log.clear();
  }
  // find() gives null once a scene has been removed, so ask only for the view of a scene that
  // still exists.
  Group& view(const std::string& name) { return scenes.find(name)->view(); }

  // Declared before scenes, which refers into it: members are initialised in the order of their
  // declaration.
  test::Core core;
  SceneManager& scenes = core.scenes;
  Log log;
  std::map<std::string, std::function<void()>> hooks;
  std::map<std::string, int> made;
};

TEST_F(SceneManagerTest, FirstSceneIsCreatedAndShownBetweenFrames) {
  scenes.gotoScene("menu");
  // gotoScene() only records the request. The change itself is made by applyPending() in the next
  // step, which is why no phase has run and no scene is current yet.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(scenes.hasPending());
  EXPECT_EQ(scenes.currentName(), "");
  stepTo(0);
  EXPECT_EQ(log, (Log{"menu create", "menu show will", "menu show did", "shown menu"}));
  EXPECT_EQ(scenes.currentName(), "menu");
  EXPECT_EQ(scenes.current(), scenes.find("menu"));
  EXPECT_FALSE(scenes.hasPending());
}

TEST_F(SceneManagerTest, ChangeWithoutEffectRunsEveryPhaseAtOnceInOrder) {
  startOnMenu();
  scenes.gotoScene("game");
  stepTo(16);
  // The new scene is created only after the old one has been told that it will hide, and it gets
  // its show Did only after the old one's hide Did.
  EXPECT_EQ(log, (Log{"menu hide will", "game create", "game show will", "menu hide did",
                      "game show did", "shown game"}));
  EXPECT_FALSE(view("menu").isVisible());
  EXPECT_TRUE(view("game").isEffectivelyShown());
  EXPECT_FALSE(core.transitions.running());
}

TEST_F(SceneManagerTest, EffectsMoveBothViewsAndTheDidPhasesFollowTheirEnd) {
  struct Case {
    const char* name;
    SceneEffect::Kind kind;
    long long at;  // ms into the 400 ms effect
    float oldX, oldAlpha, newX, newAlpha;
  };
  // The values are linear over 400 ms and a travel of 480. At 100 ms a slide left has moved 480 *
  // 0.25 = 120, so the views stand at -120 and 480 - 120 = 360; at 300 ms a slide right has moved
  // 360, which gives 360 and -480 + 360 = -120. A fade gives each view one half: at 100 ms the old
  // one is at 1 - 100 / 200 = 0.5, and at 300 ms the new one at (300 - 200) / 200 = 0.5.
  const std::vector<Case> cases = {
      {"fade, first half", SceneEffect::Kind::Fade, 100, 0, 0.5f, 0, 0},
      {"fade, second half", SceneEffect::Kind::Fade, 300, 0, 0, 0, 0.5f},
      {"cross-fade", SceneEffect::Kind::CrossFade, 100, 0, 0.75f, 0, 0.25f},
      {"slide left", SceneEffect::Kind::SlideLeft, 100, -120, 1, 360, 1},
      {"slide right", SceneEffect::Kind::SlideRight, 300, 360, 1, -120, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own Core, since every one starts again at 1000 ms with menu on screen and
    // both views at rest.
    test::Core fresh;
    Log phases;
    std::map<std::string, std::function<void()>> none;
    for (const char* name : {"menu", "game"})
      fresh.scenes.registerScene(
          name, [&, name] { return std::make_unique<RecordingScene>(name, phases, none); });
    fresh.scenes.gotoScene("menu");
    fresh.stepTo(1000);
    phases.clear();
    fresh.scenes.gotoScene("game", {c.kind, 400});
    // The time doesn't move on, so the effect runs from exactly 1000 to 1400 and c.at is an offset
    // from its start.
    fresh.stepTo(1000);
    EXPECT_EQ(phases, (Log{"menu hide will", "game create", "game show will"}));
    // The new scene counts as the current one from the start of the effect, not from its end.
    EXPECT_EQ(fresh.scenes.currentName(), "game");
    fresh.stepTo(1000 + c.at);
    Group& oldView = fresh.scenes.find("menu")->view();
    Group& newView = fresh.scenes.find("game")->view();
    EXPECT_FLOAT_EQ(oldView.x(), c.oldX);
    EXPECT_FLOAT_EQ(oldView.alpha(), c.oldAlpha);
    EXPECT_FLOAT_EQ(newView.x(), c.newX);
    EXPECT_FLOAT_EQ(newView.alpha(), c.newAlpha);
    EXPECT_EQ(phases.size(), 3u);
    // One millisecond before the end the Did phases must still be waiting; the step to 1400 runs
    // both.
    fresh.stepTo(1399);
    EXPECT_EQ(phases.size(), 3u);
    fresh.stepTo(1400);
    // There is no shown entry because only the fixture's own manager was given a shown listener.
    EXPECT_EQ(phases, (Log{"menu hide will", "game create", "game show will", "menu hide did",
                           "game show did"}));
    EXPECT_FALSE(oldView.isVisible());
    EXPECT_FLOAT_EQ(newView.x(), 0);
    EXPECT_FLOAT_EQ(newView.alpha(), 1);
    EXPECT_FALSE(fresh.transitions.running());
  }
}

TEST_F(SceneManagerTest, ChangeAskedDuringAnEffectWaitsForItsEnd) {
  startOnMenu();
  scenes.gotoScene("game", {SceneEffect::Kind::CrossFade, 200});
  // The effect starts at 0 and so ends at 200.
  stepTo(0);
  stepTo(100);
  scenes.gotoScene("menu");
  stepTo(116);
  EXPECT_EQ(scenes.currentName(), "game");
  // A step calls applyPending() before transitions.update(). At 200 the request is therefore still
  // looked at during the effect, which ends later in the same step, and the change back to menu
  // starts only at 216.
  stepTo(200);
  EXPECT_TRUE(scenes.hasPending());
  stepTo(216);
  EXPECT_EQ(log, (Log{"menu hide will", "game create", "game show will", "menu hide did",
                      "game show did", "shown game", "game hide will", "menu show will",
                      "game hide did", "menu show did", "shown menu"}));
  EXPECT_TRUE(view("menu").isEffectivelyShown());
  EXPECT_FALSE(view("game").isVisible());
}

TEST_F(SceneManagerTest, HiddenSceneWithAViewIsShownAgainWithoutCreate) {
  startOnMenu();
  scenes.gotoScene("game");
  stepTo(16);
  scenes.gotoScene("menu");
  stepTo(32);
  EXPECT_EQ(made["menu"], 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "menu create"), 0);
  EXPECT_TRUE(view("menu").isEffectivelyShown());
}

TEST_F(SceneManagerTest, GoingToTheSceneOnScreenDoesNothing) {
  startOnMenu();
  // The effect makes no difference: the request is used up in the next step without running a
  // phase or starting a transition.
  scenes.gotoScene("menu", {SceneEffect::Kind::Fade, 200});
  stepTo(16);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(scenes.hasPending());
}

TEST_F(SceneManagerTest, RemoveHiddenInBothShowPhasesSparesTheSceneStillOnScreen) {
  startOnMenu();
  // During show Will menu is still on screen for the slide, so this call must leave it alone. The
  // same call in show Did comes after menu's hide Did and removes it.
  hooks["game show will"] = [&] { scenes.removeHidden(); };
  hooks["game show did"] = [&] { scenes.removeHidden(); };
  scenes.gotoScene("game", {SceneEffect::Kind::SlideLeft, 200});
  stepTo(0);
  EXPECT_NE(scenes.find("menu"), nullptr);
  stepTo(200);
  // menu is destroyed after the entry for game's show Did because the hook runs once that entry is
  // logged, and before the shown listener is called.
  EXPECT_EQ(log, (Log{"menu hide will", "game create", "game show will", "menu hide did",
                      "game show did", "menu destroy", "shown game"}));
  EXPECT_EQ(scenes.find("menu"), nullptr);
  scenes.gotoScene("menu");
  stepTo(216);
  EXPECT_EQ(made["menu"], 2);
  // Entries 0 to 6 are those checked above and 7 is "game hide will", so 8 is the first phase of
  // the new menu.
  EXPECT_EQ(log.at(8), "menu create");
}

TEST_F(SceneManagerTest, RecyclingDestroysTheHiddenSceneAtTheChange) {
  scenes.setRecycleOnSceneChange(true);
  startOnMenu();
  scenes.gotoScene("game");
  stepTo(16);
  // With recycling the manager destroys menu itself, between its hide Did and the show Did of
  // game. A removeHidden() in show Did, as in the test above, comes later.
  EXPECT_EQ(log, (Log{"menu hide will", "game create", "game show will", "menu hide did",
                      "menu destroy", "game show did", "shown game"}));
  EXPECT_EQ(scenes.find("menu"), nullptr);
}

TEST_F(SceneManagerTest, RemoveSceneTakesItsViewOutOfTheTree) {
  startOnMenu();
  scenes.gotoScene("game");
  stepTo(16);
  // Fetched while menu still exists, since its view can't be asked for after the removal.
  Group* layer = view("menu").parent();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->numChildren(), 2u);
  scenes.removeScene("menu");
  // A second removal and an unknown name must both do nothing: no throw, and no second destroy in
  // the log.
  scenes.removeScene("menu");
  scenes.removeScene("nothing");
  stepTo(32);
  EXPECT_EQ(layer->numChildren(), 1u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "menu destroy"), 1);
  EXPECT_EQ(scenes.find("menu"), nullptr);
  EXPECT_EQ(scenes.currentName(), "game");
}

// Removes the hidden scenes, itself included, in its own hide Did, and goes on using itself.
class SelfRemovingScene : public Scene {
 public:
  SelfRemovingScene(SceneManager& scenes, Log& log) : scenes_(scenes), log_(log) {}
  void hide(ScenePhase p) override {
    if (p != ScenePhase::Did) return;
    // destroy() is called inside this call, but the object has to last until releaseRemoved() at
    // the end of the step, because the next line still uses it.
    scenes_.removeHidden();
    log_.push_back(name_ + " still alive");
  }
  void destroy() override { log_.push_back(name_ + " destroy"); }

 private:
  SceneManager& scenes_;
  Log& log_;
  // A member on purpose: logging it reads the scene's own memory after the removal, which a
  // literal wouldn't do.
  std::string name_ = "remover";
};

TEST_F(SceneManagerTest, SceneMayRemoveItselfFromItsOwnPhase) {
  scenes.registerScene("remover", [&] { return std::make_unique<SelfRemovingScene>(scenes, log); });
  scenes.gotoScene("remover");
  stepTo(0);
  scenes.gotoScene("game");
  stepTo(16);
  stepTo(32);
  EXPECT_EQ(scenes.find("remover"), nullptr);
  // The scene doesn't override create() or show(), so its first entry is the one from the shown
  // listener. "remover destroy" stands before "remover still alive" because destroy() runs within
  // removeHidden().
  EXPECT_EQ(log, (Log{"shown remover", "game create", "game show will", "remover destroy",
                      "remover still alive", "game show did", "shown game"}));
}

// Keeps a transition on a child of its view whose completion uses the scene; tells the test when
// the scene is gone.
class TweeningScene : public Scene {
 public:
  // Both flags belong to the test and outlive the scene, so they can still be written and read
  // when it is gone.
  TweeningScene(Transitions& transitions, bool& alive, bool& completedWhileGone)
      : transitions_(transitions), alive_(alive), completedWhileGone_(completedWhileGone) {}
  ~TweeningScene() override { alive_ = false; }
  void create() override {
    alive_ = true;
    TweenParams p;
    p.timeMs = 100;
    p.alpha = 0;
    // The captures bind to the test's flags and not to this, so the callback can run without the
    // scene and record that it was gone.
    p.onComplete = [&alive = alive_, &gone = completedWhileGone_] { gone = !alive; };
    transitions_.to(*view().add<RectObject>(10, 10), p);
  }

 private:
  Transitions& transitions_;
  bool& alive_;
  bool& completedWhileGone_;
};

TEST_F(SceneManagerTest, SceneRemovedByATimerOutlivesTheTransitionsOfItsView) {
  bool alive = false, completedWhileGone = false;
  scenes.registerScene("tweening", [&] {
    return std::make_unique<TweeningScene>(core.transitions, alive, completedWhileGone);
  });
  scenes.gotoScene("tweening");
  stepTo(0);
  scenes.gotoScene("game");
  stepTo(16);
  // Made at 16 and due 84 ms later, at 100, the very step in which the tween started at 0 ends.
  // Timers run before transitions in a step, so the scene is removed first, and its completion
  // must then either find the scene alive or not run at all.
  const Timer removal =
      core.timers.performWithDelay(84, [&](const TimerEvent&) { scenes.removeScene("tweening"); });
  stepTo(100);
  stepTo(116);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(completedWhileGone);
}

TEST_F(SceneManagerTest, RemovingAPartOfARunningChangeEndsTheChange) {
  startOnMenu();
  scenes.gotoScene("game", {SceneEffect::Kind::SlideRight, 400});
  stepTo(0);
  stepTo(100);
  // Called between steps, 100 ms into a 400 ms slide. The remaining phases run inside this call,
  // ahead of menu's destroy, so that neither scene is left without its Did phase.
  scenes.removeScene("menu");
  EXPECT_EQ(log, (Log{"menu hide will", "game create", "game show will", "menu hide did",
                      "game show did", "shown game", "menu destroy"}));
  // The new view is put in its final place instead of staying where the slide had brought it.
  EXPECT_FLOAT_EQ(view("game").x(), 0);
  // Removing a scene leaves its factory registered, so it can be visited again.
  scenes.gotoScene("menu");
  stepTo(116);
  EXPECT_EQ(scenes.currentName(), "menu");
}

TEST_F(SceneManagerTest, ThrowingShowIsReportedAndTheChangeGoesOn) {
  std::vector<std::string> errors;
  core.errors.setListener([&](const ErrorEvent& e) {
    errors.push_back(e.message);
    return true;
  });
  startOnMenu();
  // The throw costs only the rest of this one phase: the change goes on through the Did phases to
  // the shown notice.
  hooks["game show will"] = [] { throw std::runtime_error("show failed"); };
  scenes.gotoScene("game");
  stepTo(16);
  EXPECT_EQ(errors, (std::vector<std::string>{"show failed"}));
  EXPECT_EQ(log.back(), "shown game");
  EXPECT_EQ(scenes.currentName(), "game");
}

TEST_F(SceneManagerTest, SceneWhoseCreateFailsIsNeverShownAndTheOldOneComesBack) {
  std::vector<std::string> errors;
  core.errors.setListener([&](const ErrorEvent& e) {
    errors.push_back(e.message);
    return true;
  });
  startOnMenu();
  hooks["game create"] = [] { throw std::runtime_error("create failed"); };
  scenes.gotoScene("game", {SceneEffect::Kind::SlideLeft, 100});
  stepTo(16);
  EXPECT_EQ(errors, (std::vector<std::string>{"create failed"}));
  // game is destroyed without any show phase. menu never got its hide Did, yet it gets both show
  // phases again, which balance the hide Will it was given. The slide that was asked for doesn't
  // start.
  EXPECT_EQ(log, (Log{"menu hide will", "game create", "game destroy", "menu show will",
                      "menu show did", "shown menu"}));
  EXPECT_EQ(scenes.currentName(), "menu");
  EXPECT_EQ(scenes.find("game"), nullptr);
  EXPECT_TRUE(view("menu").isEffectivelyShown());
  EXPECT_FALSE(core.transitions.running());

  // The next visit builds the scene afresh.
  hooks.erase("game create");
  scenes.gotoScene("game");
  stepTo(32);
  // One factory call for the failed attempt and one for this visit.
  EXPECT_EQ(made["game"], 2);
  EXPECT_EQ(scenes.currentName(), "game");
  EXPECT_TRUE(view("game").isEffectivelyShown());
}

TEST_F(SceneManagerTest, FirstSceneWhoseCreateFailsShowsWhatItBuilt) {
  hooks["menu create"] = [] { throw std::runtime_error("create failed"); };
  scenes.gotoScene("menu");
  stepTo(0);
  // With no earlier scene to go back to, the manager carries on with the show phases instead of
  // destroying menu as it destroyed game in the test above.
  EXPECT_EQ(log, (Log{"menu create", "menu show will", "menu show did", "shown menu"}));
  EXPECT_EQ(scenes.currentName(), "menu");
}

TEST_F(SceneManagerTest, RemovingAllEndsEveryScenePartWayThroughAChangeWithoutItsLastPhases) {
  startOnMenu();
  scenes.gotoScene("game", {SceneEffect::Kind::SlideLeft, 400});
  stepTo(16);
  scenes.gotoScene("menu");  // still pending when the end comes
  // Used only to compare addresses in the observer; don't read through it after removeAll(), which
  // destroys the object.
  const DisplayObject* held = view("game").add<RectObject>(10, 10);
  bool heldDestroyed = false;
  const auto observer = core.stage.addDestroyObserver([&](DisplayObject& o) {
    if (&o == held) heldDestroyed = true;
  });
  log.clear();
  scenes.removeAll();
  // The observer refers to locals of this test while core lives on after them, so it has to be
  // taken off here.
  core.stage.removeDestroyObserver(observer);
  // Sorted because the test doesn't fix which scene is destroyed first.
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (Log{"game destroy", "menu destroy"}));  // no hide did, no show did, no shown
  EXPECT_TRUE(heldDestroyed) << "what the views hold goes at once";
  EXPECT_EQ(scenes.find("menu"), nullptr);
  EXPECT_EQ(scenes.find("game"), nullptr);
  EXPECT_EQ(scenes.currentName(), "");
  EXPECT_FALSE(scenes.hasPending());
  EXPECT_FALSE(core.transitions.running());
  // The factories went too: they point into what is going.
  EXPECT_THROW(scenes.gotoScene("menu"), std::invalid_argument);
  // The slide began at 16 and would have ended at 416, so a leftover completion would show in the
  // log by now.
  stepTo(500);
  EXPECT_EQ(log, (Log{"game destroy", "menu destroy"}));
}

TEST_F(SceneManagerTest, ARebuildHandsTheSceneOnScreenToANewOneWithoutAChangesPhases) {
  startOnMenu();
  Group* oldView = &view("menu");
  scenes.rebuildCurrent();
  EXPECT_TRUE(scenes.hasPending()) << "a frame is wanted";
  EXPECT_TRUE(log.empty()) << "between frames";
  stepTo(16);
  // The state is taken before the old scene is destroyed and given to the new one before its
  // create(), so create() can already build from it.
  EXPECT_EQ(log, (Log{"menu hand over", "menu destroy", "menu take over 1", "menu create",
                      "menu show will", "menu show did"}))
      << "no hide phases, no shown listener";
  EXPECT_EQ(made["menu"], 2);
  EXPECT_EQ(scenes.currentName(), "menu");
  EXPECT_NE(&view("menu"), oldView);
  EXPECT_TRUE(view("menu").isVisible());
  EXPECT_FALSE(scenes.hasPending());
  log.clear();
  scenes.rebuildCurrent();
  stepTo(32);
  // Index 2 comes after "menu hand over" and "menu destroy". The number goes up because each scene
  // passes on its own plus one.
  EXPECT_EQ(log[2], "menu take over 2");
}

TEST_F(SceneManagerTest, ARebuildWaitsForAChangeAndAChangeThatBuildsItsSceneMakesItNeedless) {
  scenes.setRecycleOnSceneChange(true);
  startOnMenu();
  scenes.gotoScene("game", {SceneEffect::Kind::SlideLeft, 300});
  stepTo(16);
  scenes.rebuildCurrent();
  stepTo(100);
  EXPECT_EQ(std::count(log.begin(), log.end(), "game hand over"), 0) << "mid-change";
  // The slide runs from 16 to 316, but this step applies pending work before it updates
  // transitions, so the rebuild still has to wait for the step at 416.
  stepTo(400);
  stepTo(416);
  EXPECT_EQ(std::count(log.begin(), log.end(), "game hand over"), 1) << "once it has ended";
  EXPECT_EQ(scenes.currentName(), "game");

  // Asked for before a change that creates its scene: that one is laid out for the new screen.
  log.clear();
  scenes.rebuildCurrent();
  // Recycling destroyed menu in the earlier change, so this change builds it anew. That makes the
  // rebuild needless, and neither scene is asked to hand over.
  scenes.gotoScene("menu");
  stepTo(432);
  stepTo(448);
  EXPECT_EQ(std::count(log.begin(), log.end(), "menu hand over"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "game hand over"), 0);
  EXPECT_FALSE(scenes.hasPending());

  // A scene that leaves as it hands over is not built again.
  log.clear();
  // The request comes from inside the rebuild, after it has begun. The manager must notice it
  // before calling the factory, or it would build a menu that is left at once.
  hooks["menu hand over"] = [this] { scenes.gotoScene("game"); };
  const int menusMade = made["menu"];
  scenes.rebuildCurrent();
  stepTo(464);
  EXPECT_EQ(made["menu"], menusMade);
  stepTo(480);
  EXPECT_EQ(scenes.currentName(), "game");
}

TEST_F(SceneManagerTest, UnknownSceneIsAnError) {
  // The exception reaches the caller of gotoScene() directly, instead of being reported through
  // the ErrorSink in the next step.
  EXPECT_THROW(scenes.gotoScene("scene.nowhere"), std::invalid_argument);
  EXPECT_FALSE(scenes.hasPending());
}

TEST_F(SceneManagerTest, OverlayLiesAboveEveryScene) {
  startOnMenu();
  scenes.gotoScene("game");
  stepTo(16);
  const Group& root = core.stage.root();
  auto indexOf = [&](const DisplayObject* o) {
    for (size_t i = 0; i < root.numChildren(); ++i)
      if (&root.child(i) == o) return i;
    // The number of children stands for not found, which is why the results are also checked to be
    // below it.
    return root.numChildren();
  };
  const size_t layer = indexOf(view("game").parent());
  ASSERT_LT(layer, root.numChildren());
  // A later child lies above an earlier one, so the higher index puts the overlay over the layer
  // that holds the scenes' views.
  EXPECT_GT(indexOf(&scenes.overlay()), layer);
  EXPECT_LT(indexOf(&scenes.overlay()), root.numChildren());
}

}  // namespace
}  // namespace pf
