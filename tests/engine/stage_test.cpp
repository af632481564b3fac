// Touch routing over the display tree: hit-testing, handled answers, focus, hand-over, taps.
#include "engine/stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/shapes.h"
#include "fake_text_layout.h"

namespace pf {
namespace {

// Two overlapping 50 x 50 squares centred on (100, 100): "under" in group "back", "over" in
// group "front", which lies in front.
struct TwoSquares {
  // Adding order is depth order: "back" goes in first, so "front" and its square lie over it. The
  // body runs after the member initialisers, so the pointers set here replace the nullptr defaults
  // further down.
  TwoSquares() {
    stage.root().setId("root");
    back = stage.root().add<Group>();
    back->setId("back");
    under = square(*back, "under");
    front = stage.root().add<Group>();
    front->setId("front");
    over = square(*front, "over");
  }

  RectObject* square(Group& parent, const std::string& id, float x = 100, float y = 100) {
    auto* r = parent.add<RectObject>(50, 50);
    r->setId(id);
    r->setPosition(x, y);
    return r;
  }

  // Keeps the order of the hit list, front-most object first, with a group after those of its
  // children that were hit. The expected lists in the tests below rely on that order.
  std::vector<std::string> idsAt(Point p) const {
    std::vector<std::string> ids;
    for (DisplayObject* o : stage.hitTest(p)) ids.push_back(o->id());
    return ids;
  }

  // Records "id:phase" for every touch an object receives, answering `handled`.
  void record(DisplayObject& o, bool handled) {
    // The listener keeps `this` and a reference to `o`, so the TwoSquares must stay where it was
    // built while its stage dispatches touches. That is why the case loops create a local `t` and
    // never copy it.
    o.addTouchListener([this, &o, handled](const TouchEvent& e) {
      calls.push_back(o.id() + ":" + std::to_string(static_cast<int>(e.phase)));
      return handled;
    });
  }
  // These four mirror the integer values of TouchPhase that record() writes: 0 began, 1 moved, 2
  // ended, 3 cancelled. Reordering the enum means changing the digits here.
  static std::string began(const std::string& id) { return id + ":0"; }
  static std::string moved(const std::string& id) { return id + ":1"; }
  static std::string ended(const std::string& id) { return id + ":2"; }
  static std::string cancelled(const std::string& id) { return id + ":3"; }

  // Declared ahead of the stage because the stage is constructed with it; members are destroyed in
  // reverse order, so the layout also outlives the stage.
  test::FakeTextLayout layout;
  Stage stage{layout, ContentArea::forScreen(480, 800)};
  Group *back = nullptr, *front = nullptr;
  RectObject *under = nullptr, *over = nullptr;
  std::vector<std::string> calls;
};

// The squares live in a plain struct, so a test can use the fixture's own pair or build a fresh
// TwoSquares for each case without a second gtest fixture.
struct StageTest : testing::Test, TwoSquares {};

TEST_F(StageTest, HitTestSkipsHiddenObjectsFrontToBack) {
  struct Case {
    const char* name;
    std::function<void(TwoSquares&)> setup;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"all shown", [](TwoSquares&) {}, {"over", "front", "under", "back", "root"}},
      {"invisible group",
       [](TwoSquares& t) { t.front->setVisible(false); },
       {"under", "back", "root"}},
      {"group at alpha 0", [](TwoSquares& t) { t.front->setAlpha(0); }, {"under", "back", "root"}},
      {"hit while hidden inside a hidden group",
       [](TwoSquares& t) {
         // The group itself drops out of the expected list, yet its marked child stays in. A
         // hidden group therefore cannot be skipped as a whole: its children still have to be
         // asked.
         t.front->setVisible(false);
         t.over->setHitWhileHidden(true);
       },
       {"over", "under", "back", "root"}},
      {"hidden leaf, its group still hit by its bounds",
       [](TwoSquares& t) { t.over->setAlpha(0); },
       {"front", "under", "back", "root"}},
      {"almost transparent is still hit",
       [](TwoSquares& t) { t.over->setAlpha(0.01f); },
       {"over", "front", "under", "back", "root"}},
      {"brought to front",
       [](TwoSquares& t) { t.back->toFront(); },
       {"under", "back", "over", "front", "root"}},
      {"moved away", [](TwoSquares& t) { t.over->setX(300); }, {"under", "back", "root"}},
  };
  for (const auto& c : cases) {
    TwoSquares t;
    c.setup(t);
    EXPECT_EQ(t.idsAt({100, 100}), c.expected) << c.name;
  }
  // A square of 50 centred on 100 reaches from 75 to 125, so 125 is the last coordinate that hits.
  // One unit further even the root is missing, because a group is hit through what its children
  // cover.
  EXPECT_EQ(idsAt({125, 125}), (std::vector<std::string>{"over", "front", "under", "back", "root"}))
      << "edges are inside";
  EXPECT_TRUE(idsAt({126, 100}).empty());
}

// A hit test passes over groups by what their children covered when it last looked: whatever
// changed inside them since must count at the next one.
TEST(StageHitTest, FollowsChangesInsideGroupsSinceTheLastOne) {
  struct Case {
    const char* name;
    std::function<void(TwoSquares&)> change;
    std::vector<std::string> expected;  // at (300, 100)
  };
  // The numbers that bring (300, 100) under a square: a width of 450 centred on 100 reaches from
  // -125 to 325, and a scale of 3 about the group's origin turns 75 to 125 into 225 to 375.
  const std::vector<Case> cases = {
      {"a leaf moved under the point",
       [](TwoSquares& t) { t.over->setX(300); },
       {"over", "front", "root"}},
      {"a leaf grown under the point",
       [](TwoSquares& t) { t.under->setSize(450, 50); },
       {"under", "back", "root"}},
      {"a leaf added under the point",
       [](TwoSquares& t) { t.square(*t.back, "added", 300, 100); },
       {"added", "back", "root"}},
      {"a nested group moved under the point",
       [](TwoSquares& t) {
         Group* inner = t.front->add<Group>();
         inner->setId("inner");
         t.square(*inner, "deep");
         // Looks once with "deep" still at 100, so the move of the group is the sole change left
         // for the final hit test to notice. Without this look the new child alone could explain a
         // fresh result.
         t.stage.hitTest({300, 100});
         // Nothing changes in "deep" itself: its own x stays 100 and the parent's 200 brings it to
         // 300. The groups above must notice a move of a child group as well.
         inner->setX(200);
       },
       {"deep", "inner", "front", "root"}},
      {"a group scaled over the point",
       [](TwoSquares& t) { t.back->setXScale(3); },
       {"under", "back", "root"}},
      {"a leaf moved in from another group",
       [](TwoSquares& t) {
         RectObject* far = t.square(t.stage.root(), "far", 300, 100);
         t.stage.hitTest({300, 100});
         // insert() takes an object that already has a parent out of it, so "far" is expected
         // once, under "back" and no longer directly under the root. Both parents sit at the
         // origin, so it stays at x 300.
         t.back->insert(*far);
       },
       {"far", "back", "root"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TwoSquares t;
    // More than a precondition: this hit test makes the groups look at their children before the
    // change, so coverage remembered from here would be out of date afterwards.
    ASSERT_TRUE(t.idsAt({300, 100}).empty());
    c.change(t);
    EXPECT_EQ(t.idsAt({300, 100}), c.expected);
    // The objects above the root differ from case to case, so the check is on the last entry: the
    // root is there when a square still covers (100, 100).
    EXPECT_EQ(t.idsAt({100, 100}).back(), "root") << "and still what was hit before";
  }
}

TEST_F(StageTest, FirstHandledAnswerStopsTheDispatch) {
  struct Case {
    const char* name;
    bool overHandles, frontHandles;
    bool frontHidden;
    std::vector<std::string> expected;
  };
  // The touch visits the hit list in order: "over", "front", "under", "back", root. In the third
  // case two objects refuse, "under" accepts, and "back", which would accept too, hears nothing.
  const std::vector<Case> cases = {
      {"front-most handles", true, true, false, {began("over")}},
      {"passes to its group", false, true, false, {began("over"), began("front")}},
      {"passes to what lies behind",
       false,
       false,
       false,
       {began("over"), began("front"), began("under")}},
      {"hidden group takes nothing", true, true, true, {began("under")}},
  };
  for (const auto& c : cases) {
    TwoSquares t;
    t.record(*t.over, c.overHandles);
    t.record(*t.front, c.frontHandles);
    t.record(*t.under, true);
    t.record(*t.back, true);
    t.front->setVisible(!c.frontHidden);
    t.stage.dispatchTouch(TouchPhase::Began, {100, 100});
    EXPECT_EQ(t.calls, c.expected) << c.name;
  }
}

TEST_F(StageTest, ListenersOfOneObjectRunInOrderUntilHandled) {
  std::vector<int> order;
  // push_back returns nothing, so the comma operator supplies the listener's answer: false lets
  // the next listener run, true ends the dispatch both for this object and for those behind it.
  over->addTouchListener([&](const TouchEvent&) { return order.push_back(1), false; });
  over->addTouchListener([&](const TouchEvent&) { return order.push_back(2), true; });
  over->addTouchListener([&](const TouchEvent&) { return order.push_back(3), true; });
  record(*under, true);
  stage.dispatchTouch(TouchPhase::Began, {100, 100});
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_TRUE(calls.empty());
}

TEST_F(StageTest, ListenersAddedOrRemovedDuringADispatchTakeEffectAfterIt) {
  std::vector<std::string> order;
  int second = 0;
  // Captures `second` by reference because that handle exists only after the next registration.
  // Zero stands for "already swapped", so the exchange happens in the first dispatch and not again
  // in the second.
  over->addTouchListener([&](const TouchEvent&) {
    order.push_back("first");
    if (second) {
      // Removed while the dispatch is under way, "second" still gets this touch, and "third",
      // added here, does not. The answers are all false so that no listener hides another one from
      // the check.
      over->removeListener(second);
      second = 0;
      over->addTouchListener([&](const TouchEvent&) { return order.push_back("third"), false; });
    }
    return false;
  });
  second =
      over->addTouchListener([&](const TouchEvent&) { return order.push_back("second"), false; });
  stage.dispatchTouch(TouchPhase::Began, {100, 100});
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  order.clear();
  stage.dispatchTouch(TouchPhase::Began, {100, 100});
  EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
}

TEST_F(StageTest, AListenerKeepsItsOwnStateAcrossDispatches) {
  int seen = 0;
  // `count` lives inside the stored listener, while `seen` merely reports it. If a dispatch ran a
  // temporary copy of the listener, the count would start from 0 each time and `seen` would end at
  // 1, not 3.
  over->addTapListener([&seen, count = 0](const TapEvent&) mutable {
    seen = ++count;
    return true;
  });
  for (int i = 0; i < 3; ++i) {
    stage.dispatchTouch(TouchPhase::Began, {100, 100});
    stage.dispatchTouch(TouchPhase::Ended, {100, 100});
  }
  EXPECT_EQ(seen, 3);
}

TEST_F(StageTest, FocusRoutesEveryLaterPhaseUntilTheTouchEnds) {
  std::vector<TouchEvent> seen;
  over->addTouchListener([&](const TouchEvent& e) {
    seen.push_back(e);
    // Focus is taken from inside the Began listener and for this touch id, so touch 0 stays
    // without a holder.
    if (e.phase == TouchPhase::Began) stage.setFocus(over, e.touchId);
    return true;
  });
  record(*under, true);

  stage.dispatchTouch(TouchPhase::Began, {100, 100}, 7);
  EXPECT_EQ(stage.focus(7), over);
  EXPECT_EQ(stage.focus(0), nullptr) << "focus is per touch";
  // (400, 700) lies outside both squares, so a hit test would find nobody: this phase and the next
  // arrive through the focus alone. The start stays at x 100 while the current x becomes 400.
  stage.dispatchTouch(TouchPhase::Moved, {400, 700}, 7);
  stage.dispatchTouch(TouchPhase::Ended, {400, 700}, 7);
  EXPECT_EQ(stage.focus(7), nullptr) << "released when the touch ends";
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
  EXPECT_EQ(seen[1].x, 400);
  EXPECT_EQ(seen[1].xStart, 100);
  EXPECT_EQ(seen[1].touchId, 7);
  EXPECT_EQ(seen[1].target, over);
  EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
  EXPECT_TRUE(calls.empty());

  // Takes "over" out of the hit test. If the ended touch had left its focus behind, this Moved
  // would still reach "over"; instead it goes to "under".
  front->setVisible(false);
  stage.dispatchTouch(TouchPhase::Moved, {100, 100}, 7);
  EXPECT_EQ(calls, std::vector<std::string>{moved("under")}) << "an unfocused phase is hit-tested";
}

TEST_F(StageTest, FocusGoesToAnObjectEvenWhenHidden) {
  record(*over, true);
  stage.dispatchTouch(TouchPhase::Began, {100, 100});
  stage.setFocus(over);
  // Hidden after taking the focus, "over" would fail a hit test at this point. The cancel must
  // reach it all the same, or the holder would never learn that its touch is over. A cancelled
  // touch gives up its focus just as an ended one does.
  front->setAlpha(0);
  stage.dispatchTouch(TouchPhase::Cancelled, {100, 100});
  EXPECT_EQ(calls, (std::vector<std::string>{began("over"), cancelled("over")}));
  EXPECT_EQ(stage.focus(), nullptr);
}

// The protocol of a list tile: it holds the touch until the finger leaves it vertically, then
// hands it to the list behind it, which drags from then on.
TEST_F(StageTest, HandOverCancelsTheOldHolderAndRoutesLaterPhasesToTheNewOwner) {
  auto* list = back;
  // Writes its log entry before acting on the phase. The hand-over sends the cancel from within
  // the Moved handling, so logging afterwards could put "cancelled" ahead of "moved".
  over->addTouchListener([&](const TouchEvent& e) {
    calls.push_back(over->id() + ":" + std::to_string(static_cast<int>(e.phase)));
    if (e.phase == TouchPhase::Began) stage.setFocus(over, e.touchId);
    // The limit is measured from where the touch began: at y 105 the distance is 5 and the tile
    // keeps the touch, at y 120 it is 20 and the list takes over.
    if (e.phase == TouchPhase::Moved && e.y - e.yStart > 10) stage.handOver(e.touchId, *list);
    // The old holder lets go of the focus in its cancel handler, which runs as part of the
    // hand-over. The list must still hold the focus afterwards, so this release must not undo the
    // new owner's claim.
    if (e.phase == TouchPhase::Cancelled) stage.setFocus(nullptr, e.touchId);
    return true;
  });
  record(*list, true);
  bool tapped = false;
  over->addTapListener([&](const TapEvent&) { return tapped = true; });

  stage.dispatchTouch(TouchPhase::Began, {100, 100});
  stage.dispatchTouch(TouchPhase::Moved, {100, 105});
  stage.dispatchTouch(TouchPhase::Moved, {100, 120});
  EXPECT_EQ(stage.focus(), list);
  stage.dispatchTouch(TouchPhase::Moved, {100, 110});
  // Ends 4 units from the start and on the tile itself, which by position would count as a tap.
  // Only the hand-over rules it out.
  stage.dispatchTouch(TouchPhase::Ended, {100, 104});
  EXPECT_EQ(calls, (std::vector<std::string>{began("over"), moved("over"), moved("over"),
                                             cancelled("over"), moved("back"), ended("back")}));
  EXPECT_FALSE(tapped) << "a touch handed over is no tap";
  EXPECT_EQ(stage.focus(), nullptr);
}

TEST_F(StageTest, HandOverOfATouchThatNobodyHeldOnlyGivesTheFocus) {
  record(*under, true);
  stage.dispatchTouch(TouchPhase::Began, {100, 100});
  // "under" handled the Began but never took the focus, so there is no old holder to cancel and
  // the log shows no cancelled phase.
  stage.handOver(0, *under);
  // Nothing lies at (300, 300), so the Ended reaches "under" through the focus it was just given.
  stage.dispatchTouch(TouchPhase::Ended, {300, 300});
  EXPECT_EQ(calls, (std::vector<std::string>{began("under"), ended("under")}));
  // Touch 5 never began. Giving it a focus would leave a holder that no Ended or Cancelled is on
  // its way to release.
  stage.handOver(5, *under);
  EXPECT_EQ(stage.focus(5), nullptr) << "no such touch";
}

TEST_F(StageTest, TapsGoToWhatTheTouchBeganAndEndedOnFrontToBack) {
  struct Case {
    const char* name;
    Point end;
    bool overHandles;
    std::vector<std::string> expected;
  };
  // The limit is a straight-line distance and includes 10 itself: an offset of 6 and 8 makes
  // exactly 10 and still taps. In the last case 110.5 is inside the square, so the distance is
  // what refuses the tap.
  const std::vector<Case> cases = {
      {"in place", {100, 100}, true, {"over"}},
      {"within 10 units", {106, 108}, true, {"over"}},
      {"front passes it on", {100, 100}, false, {"over", "under"}},
      {"moved too far", {100, 110.5f}, true, {}},
  };
  for (const auto& c : cases) {
    TwoSquares t;
    std::vector<std::string> taps;
    // Both squares listen, and "under" always accepts. It is expected in the list solely where
    // "over" answers false, which shows that a tap is passed on from front to back like a touch.
    for (DisplayObject* o :
         {static_cast<DisplayObject*>(t.over), static_cast<DisplayObject*>(t.under)})
      o->addTapListener(
          [&taps, o, handles = o == t.over ? c.overHandles : true](const TapEvent& e) {
            EXPECT_EQ(e.target, o);
            taps.push_back(o->id());
            return handles;
          });
    t.stage.dispatchTouch(TouchPhase::Began, {100, 100});
    t.stage.dispatchTouch(TouchPhase::Ended, c.end);
    EXPECT_EQ(taps, c.expected) << c.name;
  }
}

TEST_F(StageTest, NoTapWhenTheTouchEndsOnAnotherObjectOrIsCancelled) {
  // Covers y 133 to 183, just below the 75 to 125 of "over". A touch can then go from one to the
  // other, 125 to 134, in 9 units: short enough for a tap, so the change of object is what
  // prevents it.
  auto* other = square(stage.root(), "other", 108, 158);
  std::vector<std::string> taps;
  for (DisplayObject* o : {static_cast<DisplayObject*>(over), static_cast<DisplayObject*>(other)})
    o->addTapListener([&taps, o](const TapEvent&) { return taps.push_back(o->id()), true; });
  stage.dispatchTouch(TouchPhase::Began, {108, 125});
  stage.dispatchTouch(TouchPhase::Ended, {108, 134});
  stage.dispatchTouch(TouchPhase::Began, {100, 100});
  stage.dispatchTouch(TouchPhase::Cancelled, {100, 100});
  EXPECT_TRUE(taps.empty());
}

TEST_F(StageTest, ObjectsRemovedDuringADispatchAreNotCalledAndLiveUntilCollected) {
  int destroyed = 0;
  const int observer = stage.addDestroyObserver([&](DisplayObject&) { ++destroyed; });
  over->addTouchListener([&](const TouchEvent&) {
    // Removal takes objects out of the tree but leaves them allocated, so the listener can remove
    // its own object and go on using it. Destruction waits for collectGarbage(), where the count
    // goes from 0 to 2.
    under->removeSelf();
    over->removeSelf();
    EXPECT_EQ(over->id(), "over") << "still alive inside its own listener";
    return false;
  });
  record(*front, true);
  record(*under, true);
  record(*back, false);
  stage.dispatchTouch(TouchPhase::Began, {100, 100});
  EXPECT_EQ(calls, (std::vector<std::string>{began("front")}));
  EXPECT_EQ(destroyed, 0);
  stage.collectGarbage();
  EXPECT_EQ(destroyed, 2);
  // The stage belongs to the fixture and outlives this function, and its destructor reports the
  // objects that remain. An observer left in place would then write to the dead local `destroyed`.
  stage.removeDestroyObserver(observer);
}

TEST_F(StageTest, RemovingAGroupDropsTheFocusAndTapOfWhatIsInside) {
  bool tapped = false;
  over->addTapListener([&](const TapEvent&) { return tapped = true; });
  record(*over, true);
  stage.dispatchTouch(TouchPhase::Began, {100, 100});
  stage.setFocus(over);
  // "over" itself is not removed, its group is, so the stage has to look inside the removed
  // subtree. Focus and pending tap go at once, before the collection, so the Ended that follows
  // finds nothing to deliver to.
  front->removeSelf();
  EXPECT_EQ(stage.focus(), nullptr);
  stage.dispatchTouch(TouchPhase::Ended, {100, 100});
  stage.collectGarbage();
  EXPECT_FALSE(tapped);
  EXPECT_EQ(calls, std::vector<std::string>{began("over")});
}

TEST_F(StageTest, DestroyObserversSeeEveryObjectOfADestroyedSubtree) {
  std::vector<const DisplayObject*> seen;
  const int handle = stage.addDestroyObserver([&](DisplayObject& o) { seen.push_back(&o); });
  // Children are reported before the group that owns them. The pointers are compared as addresses
  // and not followed, because the objects are gone by then.
  const DisplayObject* expected[] = {over, front};
  front->removeSelf();
  stage.collectGarbage();
  EXPECT_EQ(seen, (std::vector<const DisplayObject*>(std::begin(expected), std::end(expected))));
  stage.removeDestroyObserver(handle);
  back->removeSelf();
  stage.collectGarbage();
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(StageTest, AnObserverRemovedByAnotherIsNotCalled) {
  int later = 0, removed = 0;
  const int first = stage.addDestroyObserver([&](DisplayObject&) {
    // Registered first and so called first, this observer removes the other while the same
    // destruction is being reported. exchange() clears the handle, so a further report cannot
    // remove it twice.
    if (later) stage.removeDestroyObserver(std::exchange(later, 0));
  });
  later = stage.addDestroyObserver([&](DisplayObject&) { ++removed; });
  over->removeSelf();
  stage.collectGarbage();
  EXPECT_EQ(removed, 0);
  stage.removeDestroyObserver(first);
}

TEST(StageLifetime, DestroyingTheStageWithObjectsInTreeAndGarbage) {
  test::FakeTextLayout layout;
  int destroyed = 0;
  {
    Stage stage{layout, ContentArea::forScreen(480, 800)};
    stage.addDestroyObserver([&](DisplayObject&) { ++destroyed; });
    auto* g = stage.root().add<Group>();
    g->add<RectObject>(10, 10);
    stage.root().add<RectObject>(10, 10)->removeSelf();
    stage.dispatchTouch(TouchPhase::Began, {0, 0});
    // The stage goes down with a touch under way and the focus on a group that is destroyed with
    // it, so its destructor must cope with both. The observer stays registered on purpose, to
    // count to the end.
    stage.setFocus(g);
  }
  EXPECT_EQ(destroyed, 4) << "root, group, its rectangle and the removed rectangle";
}

TEST(StageChanges, ChangesAskForAFrame) {
  test::FakeTextLayout layout;
  Stage stage{layout, ContentArea::forScreen(480, 800)};
  EXPECT_TRUE(stage.needsRedraw());
  stage.markDrawn();
  stage.setContentArea(ContentArea::forScreen(1080, 2400));
  EXPECT_TRUE(stage.needsRedraw());
  EXPECT_EQ(stage.contentArea().pixelWidth, 1080);
  stage.markDrawn();
  // The tree ends up as it was, but a frame is still asked for: adding and removing mark the
  // stage, and nobody compares the result with what was drawn.
  stage.root().add<RectObject>(1, 1)->removeSelf();
  EXPECT_TRUE(stage.needsRedraw());
}

// A refresh sets every look again: only what differs may ask for a frame.
TEST(StageChanges, SettingALookAgainAsksForNoFrame) {
  test::FakeTextLayout layout;
  Stage stage{layout, ContentArea::forScreen(480, 800)};
  auto* rect = stage.root().add<RectObject>(10, 10);
  auto* text = stage.root().add<TextObject>("a", TextStyle{});
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  const Gradient gradient{red, blue};
  struct Case {
    const char* name;
    std::function<void()> set;
  };
  // The cases share one rectangle and run in order, so each setter has to differ from what the
  // earlier ones left. A new case with a value already in place would fail its first check.
  const Case cases[] = {
      {"fill", [&] { rect->setFill(red); }},
      {"gradient", [&] { rect->setGradient(gradient); }},
      {"lower half", [&] { rect->setFillLowerHalf(true); }},
      {"stroke", [&] { rect->setStroke(blue, 2); }},
      {"text colour", [&] { text->setColor(blue); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage.markDrawn();
    c.set();
    EXPECT_TRUE(stage.needsRedraw()) << "a change";
    stage.markDrawn();
    c.set();
    EXPECT_FALSE(stage.needsRedraw()) << "the same again";
  }
  // A plain fill replaces a gradient even in the colour it had before.
  rect->setFill(red);
  rect->setGradient(gradient);
  stage.markDrawn();
  // The stored colour is red already, so comparing colours alone would report no change and the
  // gradient would stay.
  rect->setFill(red);
  EXPECT_TRUE(stage.needsRedraw());
  EXPECT_FALSE(rect->gradient());
}

}  // namespace
}  // namespace pf
