// The scroll view: dragging, momentum, ends, animated scrolls, hand-over, clipping, its bar.
#include "engine/scroll_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/stage.h"
#include "fake_text_layout.h"

namespace pf {
namespace {

// A 200 x 300 view at (0, 100) holding a 200 x 1000 column, with 20 units of padding above
// and 30 below: it scrolls from 0 to -750.
struct ListScreen {
  // Size, padding and bounce replace whatever the options bring along, so a test passes options
  // only for other settings, such as the bar.
  explicit ListScreen(bool bounce = false, ScrollViewOptions options = {}) {
    options.width = 200;
    options.height = 300;
    options.topPadding = 20;
    options.bottomPadding = 30;
    options.bounce = bounce;
    view = stage.root().add<ScrollView>(options);
    view->setPosition(0, 100);
    // 20 + 1000 + 30 = 1050 units in a window of 300 leave 750 to scroll.
    column = view->content().add<RectObject>(200, 1000);
    // Anchored at its top left corner, so its y is its upper edge and a new height moves only the
    // lower one.
    column->setAnchor(0, 0);
    // Updates the view at the starting time, so that it has seen its content and a clock value
    // before a test acts.
    frame(0);
  }

  // One frame at 60 per second.
  void frame(long long ms = 16) {
    now += ms;
    stage.updateScrollViews(now);
  }
  // A finger that moves dy per frame, `frames` times, from (100, y).
  float dragFrames(float y, float dy, int frames) {
    // The finger stays down at the end; a test that wants a release sends Ended itself, at the y
    // returned here.
    stage.dispatchTouch(TouchPhase::Began, {100, y});
    for (int i = 0; i < frames; ++i) {
      // Time passes before each move, so the moves lie 16 ms apart and the view can tell a speed
      // from them.
      frame();
      y += dy;
      stage.dispatchTouch(TouchPhase::Moved, {100, y});
    }
    return y;
  }
  // Runs frames until the view rests; the positions it passed.
  std::vector<float> runToRest() {
    std::vector<float> path;
    // The limit of 1000 frames, 16 seconds of view time, keeps a view that doesn't come to rest
    // from hanging the test.
    for (int i = 0; i < 1000 && view->isMoving(); ++i) {
      frame();
      path.push_back(view->scrollY());
    }
    return path;
  }

  // Declared before stage, which is built with it.
  test::FakeTextLayout layout;
  Stage stage{layout, ContentArea::forScreen(480, 800)};
  ScrollView* view = nullptr;
  RectObject* column = nullptr;
  long long now = 1000;
};

TEST(ScrollView, PaddingLiesAroundTheContentAtBothEnds) {
  ListScreen s;
  // The view's top at 100 plus 20 of padding.
  EXPECT_EQ(s.column->bounds().y0, 120);
  // Positions count downwards as positive numbers, while scrollY() is the offset of the content
  // and so negative. A duration of 0 jumps at once, without a frame.
  s.view->scrollToPosition(10000, 0);
  EXPECT_EQ(s.view->scrollY(), -750);
  // The column's lower edge is at 100 + 20 + 1000 - 750 = 370, and 30 of padding bring it to the
  // view's edge at 400.
  EXPECT_EQ(s.column->bounds().y1 + 30, 400) << "the bottom padding shows below the content";
  s.view->scrollToPosition(-50, 0);
  EXPECT_EQ(s.view->scrollY(), 0);
  EXPECT_FALSE(s.view->isMoving());
}

TEST(ScrollView, DragMovesTheContentWithTheFinger) {
  struct Case {
    const char* name;
    bool bounce;
    float scale, fingerDy, expected;
  };
  const std::vector<Case> cases = {
      {"up", false, 1, -50, -50},
      {"scaled view moves in its own units", false, 2, -50, -25},
      {"past the top, clamped", false, 1, 40, 0},
      {"past the top with bounce, half as far", true, 1, 40, 20},
  };
  for (const auto& c : cases) {
    ListScreen s(c.bounce);
    s.view->setScale(c.scale);
    // Ten frames of a tenth each add up to fingerDy. At scale 2, 50 units on screen are 25 of the
    // view's own; pulled past the top with bounce, 40 units move the content by 20.
    s.dragFrames(300, c.fingerDy / 10, 10);
    EXPECT_FLOAT_EQ(s.view->scrollY(), c.expected) << c.name;
    EXPECT_FALSE(s.view->isMoving()) << c.name << ": the finger drives it, not the clock";
  }
}

TEST(ScrollView, AReleaseAfterTheFingerRestedDoesNotFling) {
  ListScreen s;
  const float y = s.dragFrames(300, -10, 5);
  // 160 ms without a move while the finger is still down, after which the release has no speed
  // left to carry on with.
  for (int i = 0; i < 10; ++i) s.frame();
  s.stage.dispatchTouch(TouchPhase::Ended, {100, y});
  s.frame();
  EXPECT_FALSE(s.view->isMoving());
  EXPECT_FLOAT_EQ(s.view->scrollY(), -50);
}

TEST(ScrollView, AFlingSlowsDownToRest) {
  ListScreen s;
  // 20 units per 16 ms frame, 100 units in all, with the release straight after the last move.
  const float y = s.dragFrames(300, -20, 5);
  s.stage.dispatchTouch(TouchPhase::Ended, {100, y});
  const float released = s.view->scrollY();
  EXPECT_TRUE(s.view->isMoving());
  EXPECT_TRUE(s.stage.scrollViewsMoving());
  const std::vector<float> path = s.runToRest();
  ASSERT_GT(path.size(), 10u);
  EXPECT_LT(path.size(), 200u) << "comes to rest within a few seconds";
  // The first step has nothing to be compared with, so the limit starts far above any real step.
  float previous = released, step = 1e9f;
  for (float p : path) {
    EXPECT_LE(p, previous) << "keeps the direction of the finger";
    EXPECT_LE(previous - p, step) << "never speeds up";
    step = previous - p;
    previous = p;
  }
  EXPECT_LT(path.back(), released - 200) << "carried on well beyond the release";
  // Stopping short of the end shows that the fling slowed down by itself and wasn't cut off by the
  // range.
  EXPECT_GT(path.back(), -750);
  // The answer tells whether a view is still moving, so it is false once all are at rest.
  EXPECT_FALSE(s.stage.updateScrollViews(s.now + 16));
}

TEST(ScrollView, AFlingIntoAnEndStopsThereOrBouncesBack) {
  for (bool bounce : {false, true}) {
    ListScreen s(bounce);
    // Only 50 units short of the end, so that the drag of 100 units and its fling are sure to meet
    // it.
    s.view->scrollToPosition(700, 0);
    const float y = s.dragFrames(300, -20, 5);
    s.stage.dispatchTouch(TouchPhase::Ended, {100, y});
    const std::vector<float> path = s.runToRest();
    ASSERT_FALSE(path.empty());
    const float furthest = *std::min_element(path.begin(), path.end());
    if (bounce) {
      EXPECT_LT(furthest, -750) << "overshoots the end";
    } else {
      EXPECT_EQ(furthest, -750) << "never passes the end";
    }
    EXPECT_EQ(path.back(), -750) << (bounce ? "with" : "without") << " bounce";
  }
}

TEST(ScrollView, AContentPulledPastTheTopSpringsBack) {
  ListScreen s(true);
  const float y = s.dragFrames(300, 10, 10);
  // The finger rests before the release, so the way back is the spring alone, without a fling
  // mixed in. The 100 units dragged past the top count half, which gives the 50 checked below.
  for (int i = 0; i < 10; ++i) s.frame();
  s.stage.dispatchTouch(TouchPhase::Ended, {100, y});
  EXPECT_FLOAT_EQ(s.view->scrollY(), 50);
  const std::vector<float> path = s.runToRest();
  EXPECT_EQ(path.back(), 0);
  // 300 / 16 is 18 in whole numbers, and two more frames allow for the start and the end.
  EXPECT_LE(path.size(), 300u / 16 + 2) << "over the bounce-back time";
}

TEST(ScrollView, ScrollToPositionReachesItsTargetExactlyAtTheDuration) {
  struct Case {
    const char* name;
    bool bounce;
    float position, atDuration, atRest;
  };
  const std::vector<Case> cases = {
      {"inside the range", false, 300, -300, -300},
      {"beyond the bottom, clamped", false, 5000, -750, -750},
      {"above the top, clamped", false, -100, 0, 0},
      {"beyond the bottom with bounce", true, 900, -900, -750},
  };
  for (const auto& c : cases) {
    ListScreen s(c.bounce);
    s.view->scrollToPosition(c.position, 500);
    EXPECT_EQ(s.view->scrollY(), 0) << c.name << ": starts at the next frame";
    // The first update after the call sets the start of the scroll, so the 500 ms run from 2000 to
    // 2500 however late that update comes.
    s.stage.updateScrollViews(2000);
    EXPECT_EQ(s.view->scrollY(), 0) << c.name;
    s.stage.updateScrollViews(2250);
    // The case clamped to the top has 0 as its target and doesn't move, so there is no value in
    // between to check.
    if (c.atDuration != 0) {
      EXPECT_LT(s.view->scrollY(), 0) << c.name;
      EXPECT_GT(s.view->scrollY(), c.atDuration) << c.name;
    }
    s.stage.updateScrollViews(2499);
    if (c.atDuration != 0) {
      EXPECT_NE(s.view->scrollY(), c.atDuration) << c.name;
    }
    s.stage.updateScrollViews(2500);
    EXPECT_EQ(s.view->scrollY(), c.atDuration) << c.name;
    // runToRest() counts on from now, which must catch up with the direct updates above or the
    // view's time would run backwards. With bounce the scroll ends at -900 and the view then
    // springs back to -750.
    s.now = 2500;
    s.runToRest();
    EXPECT_EQ(s.view->scrollY(), c.atRest) << c.name;
  }
}

TEST(ScrollView, TheFingerInterruptsAnAnimatedScroll) {
  ListScreen s;
  s.view->scrollToPosition(600, 1000);
  s.frame();
  // The frame before this one starts the scroll; this one brings it 300 ms into its 1000, so the
  // finger lands in mid-movement.
  s.frame(300);
  const float where = s.view->scrollY();
  s.stage.dispatchTouch(TouchPhase::Began, {100, 300});
  EXPECT_FALSE(s.view->isMoving());
  s.frame(300);
  EXPECT_EQ(s.view->scrollY(), where);
}

// A child holds its touch until the finger leaves it vertically, then gives it to the view.
TEST(ScrollView, TakesOverATouchThatAChildHandsToIt) {
  ListScreen s;
  auto* tile = s.view->content().add<RectObject>(100, 100);
  tile->setPosition(100, 200);
  std::vector<TouchPhase> tilePhases;
  tile->addTouchListener([&](const TouchEvent& e) {
    tilePhases.push_back(e.phase);
    // With the focus the tile gets the moves, and the view stays still until it is given the
    // touch.
    if (e.phase == TouchPhase::Began) s.stage.setFocus(tile, e.touchId);
    if (e.phase == TouchPhase::Moved && std::abs(e.y - e.yStart) > 10) s.view->takeFocus(e);
    return true;
  });
  s.stage.dispatchTouch(TouchPhase::Began, {100, 300});
  s.frame();
  // 5 units from the start, under the tile's limit of 10; the next move is 15 away and hands the
  // touch over.
  s.stage.dispatchTouch(TouchPhase::Moved, {100, 295});
  EXPECT_EQ(s.view->scrollY(), 0);
  s.frame();
  s.stage.dispatchTouch(TouchPhase::Moved, {100, 285});
  EXPECT_EQ(s.stage.focus(), s.view);
  EXPECT_EQ(s.view->scrollY(), 0) << "drags from where it took over";
  s.frame();
  s.stage.dispatchTouch(TouchPhase::Moved, {100, 235});
  // 285 to 235 makes 50. Counting from the first touch at 300 would give 65 and make the content
  // jump at the hand-over.
  EXPECT_EQ(s.view->scrollY(), -50);
  for (int i = 0; i < 10; ++i) s.frame();
  s.stage.dispatchTouch(TouchPhase::Ended, {100, 235});
  // The tile learns by Cancelled that it has lost the touch, and the Ended that follows goes to
  // the view alone.
  EXPECT_EQ(tilePhases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved,
                                                 TouchPhase::Moved, TouchPhase::Cancelled}));
}

TEST(ScrollView, ClipsItsContentForHitsAndReportsItsVisibleArea) {
  ListScreen s;
  auto* below = s.view->content().add<RectObject>(50, 50);
  below->setPosition(100, 500);  // at 620 on screen, under the view's bottom edge at 400
  auto has = [&](Point p, DisplayObject* o) {
    const auto hits = s.stage.hitTest(p);
    return std::find(hits.begin(), hits.end(), o) != hits.end();
  };
  EXPECT_TRUE(s.view->clipsChildren());
  EXPECT_EQ(s.view->bounds(), (Bounds{0, 100, 200, 400}));
  // The column reaches down to 120 + 1000 = 1120, but the root's bounds stop at the clipping
  // view's edge.
  EXPECT_EQ(s.stage.root().bounds(), (Bounds{0, 100, 200, 400})) << "the hidden part is outside";
  EXPECT_FALSE(has({100, 620}, below));
  EXPECT_FALSE(has({100, 620}, s.column));
  // Brings the rectangle from 620 to 320, inside the view's 100 to 400.
  s.view->scrollToPosition(300, 0);
  EXPECT_TRUE(has({100, 320}, below));
  EXPECT_TRUE(has({100, 320}, s.view));
}

TEST(ScrollView, TheBarShowsTheVisiblePartOfTheContent) {
  ScrollViewOptions options;
  options.scrollBar = {"widget_scrollbar.png", 20, 20, true};
  options.scrollBarWidth = 10;
  ListScreen s(false, options);
  ASSERT_EQ(s.view->numChildren(), 2u);
  // The content is the view's first child and the bar its second. The casts rely on that order, so
  // the count is checked first.
  const Group& bar = static_cast<const Group&>(s.view->child(1));
  ASSERT_EQ(bar.numChildren(), 3u);
  auto piece = [&](size_t i) -> const ImageObject& {
    return static_cast<const ImageObject&>(bar.child(i));
  };
  // The window's height times the share of the content it shows, about 85.7 of 300.
  const float length = 300.0f * 300 / 1050;
  EXPECT_TRUE(bar.isVisible());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(piece(i).file(), "widget_scrollbar.png");
    // The three frames lie below each other in the image, at 0, 20 and 40: top, middle and bottom
    // piece.
    EXPECT_EQ(piece(i).frame(), (ImageObject::Frame{0, 20 * i, 20, 20}));
  }
  // A 20 x 20 frame drawn 10 wide is 10 high as well, and it lies along the view's right edge. The
  // middle piece fills what two such ends leave of the length.
  EXPECT_EQ(piece(0).bounds(), (Bounds{190, 100, 200, 110}));
  EXPECT_FLOAT_EQ(piece(1).height(), length - 20);
  EXPECT_FLOAT_EQ(piece(2).bounds().y1, 100 + length);

  s.view->scrollToPosition(750, 0);
  EXPECT_FLOAT_EQ(piece(0).bounds().y0, 400 - length);
  EXPECT_FLOAT_EQ(piece(2).bounds().y1, 400);

  // 20 + 100 + 30 = 150 fits into 300, so there is nothing to scroll.
  s.column->setSize(200, 100);
  s.view->scrollToPosition(0, 0);
  s.frame();
  EXPECT_FALSE(bar.isVisible()) << "no bar while everything fits";
  s.column->setSize(200, 2000);
  s.frame();
  EXPECT_TRUE(bar.isVisible()) << "content added later shows the bar at the next frame";
}

// The view keeps the content's height between changes: every kind of change inside the content
// reaches the scroll range and the bar by the next frame.
TEST(ScrollView, TheRangeAndTheBarFollowEveryChangeInsideTheContent) {
  struct Case {
    const char* what;
    std::function<void(ListScreen&)> change;
    float height;  // of the content afterwards
  };
  const auto addRect = [](Group& into, float y, float h) {
    // Anchored at the top left, so that y + h is the lower edge, which sets the content's height:
    // 1000 + 200 gives 1200 in the fourth case.
    auto* r = into.add<RectObject>(200, h);
    r->setAnchor(0, 0);
    r->setY(y);
    return r;
  };
  const Case cases[] = {
      {"a child resized", [](ListScreen& s) { s.column->setSize(200, 400); }, 400},
      {"a child moved", [](ListScreen& s) { s.column->setY(500); }, 1500},
      {"a child scaled", [](ListScreen& s) { s.column->setYScale(2); }, 2000},
      {"a child added", [&](ListScreen& s) { addRect(s.view->content(), 1000, 200); }, 1200},
      {"a grandchild added",
       [&](ListScreen& s) { addRect(*s.view->content().add<Group>(), 1500, 100); }, 1600},
      {"a grandchild resized",
       [&](ListScreen& s) {
         RectObject* inner = addRect(*s.view->content().add<Group>(), 0, 10);
         // The view first sees the small rectangle, so the new size arrives as a change deep
         // inside content it has already measured.
         s.frame();
         inner->setSize(200, 3000);
       },
       3000},
      {"the only child removed",
       [](ListScreen& s) {
         s.column->removeSelf();
         s.stage.collectGarbage();
       },
       0},
      {"a child moved out of the content", [](ListScreen& s) { s.stage.root().insert(*s.column); },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollViewOptions options;
    options.scrollBar = {"widget_scrollbar.png", 20, 20, true};
    options.scrollBarWidth = 10;
    ListScreen s(false, options);
    const Group& bar = static_cast<const Group&>(s.view->child(1));
    // Going to the end and back makes the view work out its old range of 750, so a range kept by
    // mistake would show after the change.
    s.view->scrollToPosition(10000, 0);
    ASSERT_EQ(s.view->scrollY(), -750);
    s.view->scrollToPosition(0, 0);
    c.change(s);
    s.frame();
    // A height of 400 gives a total of 450 and a range of 150. A height of 0 gives 50, less than
    // the window, and the range is held at 0.
    const float total = 20 + c.height + 30, range = std::max(total - 300, 0.0f);
    EXPECT_EQ(bar.isVisible(), range > 0);
    s.view->scrollToPosition(10000, 0);
    EXPECT_FLOAT_EQ(s.view->scrollY(), -range) << "the scroll range";
    // Two moves of 400 pull further up from the end just reached, and leave the finger at 200 -
    // 800 = -600.
    s.dragFrames(200, -400, 2);
    EXPECT_FLOAT_EQ(s.view->scrollY(), -range) << "a drag is held by the same range";
    s.stage.dispatchTouch(TouchPhase::Ended, {100, -600});
    if (range > 0) {
      // At the end of the range the bar's foot is on the view's lower edge. For a total of 450 its
      // length is 300 * 300 / 450 = 200, so its top is at 200.
      EXPECT_FLOAT_EQ(bar.child(0).bounds().y0, 100 + 300 - 300 * 300 / total)
          << "the bar's length and place";
      EXPECT_FLOAT_EQ(bar.child(2).bounds().y1, 400);
    }
  }
}

TEST(ScrollView, TheWheelGlidesByNotchesWithinTheRange) {
  ListScreen s;
  s.view->scrollByWheel(-2);
  s.runToRest();
  // One notch is 70 units.
  EXPECT_FLOAT_EQ(s.view->scrollY(), -140) << "two notches down";
  s.view->scrollByWheel(-1);
  s.frame();
  s.view->scrollByWheel(-1);  // during the glide: adds to its target
  s.runToRest();
  // -140 less two notches of 70. Had the second notch counted from where the glide had got to, the
  // view would stop short of this.
  EXPECT_FLOAT_EQ(s.view->scrollY(), -280);
  s.view->scrollByWheel(-100);
  s.runToRest();
  EXPECT_FLOAT_EQ(s.view->scrollY(), -750) << "stops at the bottom";
  s.view->scrollByWheel(100);
  s.runToRest();
  EXPECT_FLOAT_EQ(s.view->scrollY(), 0) << "and at the top, even with bounce off";

  // dragFrames() leaves the finger down, so the list is still held when the wheel turns.
  s.dragFrames(300, -10, 3);
  const float held = s.view->scrollY();
  s.view->scrollByWheel(-1);
  s.frame();
  EXPECT_FLOAT_EQ(s.view->scrollY(), held) << "a finger on the list wins over the wheel";
}

TEST(ScrollView, TheStageTurnsTheViewUnderThePointerOnly) {
  ListScreen s;
  // The answer tells whether a view under the pointer took the wheel.
  EXPECT_TRUE(s.stage.dispatchWheel({100, 200}, -1));
  s.runToRest();
  EXPECT_FLOAT_EQ(s.view->scrollY(), -70);
  EXPECT_FALSE(s.stage.dispatchWheel({100, 600}, -1)) << "below the view";

  // A modal backdrop in front of the list keeps the wheel from it.
  auto* backdrop = s.stage.root().add<RectObject>(480, 800);
  backdrop->setAnchor(0, 0);
  // The backdrop has no listener; covering the list is enough to stop the wheel, and the view
  // stays at the -70 it had reached.
  EXPECT_FALSE(s.stage.dispatchWheel({100, 200}, -1));
  s.runToRest();
  EXPECT_FLOAT_EQ(s.view->scrollY(), -70);
}

}  // namespace
}  // namespace pf
