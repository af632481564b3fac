// Transitions: values over time, completion, several at once, cancelling and destroyed objects.
#include "engine/transitions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/shapes.h"

namespace pf {
namespace {

// Runs tweens on stage objects over a stepped clock and checks the values they leave at chosen
// instants. A case fills a TweenParams, starts it with to(), moves time with stepTo(), then reads
// the object or what the completion callback recorded. The clock starts at 0 and stepTo() takes
// absolute milliseconds, so a 200 ms tween begun at once ends at stepTo(200). One Core holds the
// stage and the transitions, and the shared rectangle lives on that stage.
class TransitionsTest : public ::testing::Test {
 protected:
  void SetUp() override { rect = core.stage.root().add<RectObject>(100, 50); }
  void stepTo(long long ms) { core.stepTo(ms); }

  test::Core core;
  // Bound to a member of `core`, so it must stay declared after it: members are initialised in
  // declaration order.
  Transitions& transitions = core.transitions;
  RectObject* rect = nullptr;
};

TEST_F(TransitionsTest, ValuesAreLinearInElapsedTimeAndEndExactlyAtTheDuration) {
  int completed = 0;
  TweenParams p;
  p.timeMs = 200;
  p.x = 100;
  p.y = -40;
  p.alpha = 0;
  p.onComplete = [&] { ++completed; };
  // A start other than 0 tells interpolation from the start value apart from plain scaling of the
  // target.
  rect->setPosition(20, 0);
  const int id = transitions.to(*rect, p);
  struct Row {
    long long ms;
    float x, y, alpha;
    int completed;
  };
  // At 50 ms a quarter has passed: x = 20 + 80 * 0.25 = 40, y = -40 * 0.25 = -10, alpha = 1 - 0.25
  // = 0.75.
  for (const Row& r : {Row{50, 40, -10, 0.75f, 0}, Row{100, 60, -20, 0.5f, 0},
                       Row{199, 99.6f, -39.8f, 0.005f, 0}, Row{200, 100, -40, 0, 1}}) {
    SCOPED_TRACE(r.ms);
    stepTo(r.ms);
    EXPECT_FLOAT_EQ(rect->x(), r.x);
    EXPECT_FLOAT_EQ(rect->y(), r.y);
    EXPECT_NEAR(rect->alpha(), r.alpha, 1e-6);
    EXPECT_EQ(completed, r.completed);
  }
  EXPECT_FALSE(transitions.isRunning(id));
  EXPECT_FALSE(transitions.running());
  // Frames after the end must neither complete the tween again nor move the object.
  stepTo(400);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(rect->x(), 100);
}

TEST_F(TransitionsTest, AFrameLateAfterTheEndLandsOnTheEndValues) {
  TweenParams p;
  p.timeMs = 200;
  p.xScale = 2;
  p.yScale = 0.5f;
  transitions.to(*rect, p);
  // Progress here would be 1000 / 200 = 5 if it were not capped at 1, and both scales would
  // overshoot.
  stepTo(1000);
  EXPECT_FLOAT_EQ(rect->xScale(), 2);
  EXPECT_FLOAT_EQ(rect->yScale(), 0.5f);
}

TEST_F(TransitionsTest, TwoTransitionsOnOneObjectRunTogether) {
  std::vector<std::string> done;
  TweenParams slide;
  slide.timeMs = 200;
  slide.y = 200;
  slide.onComplete = [&] { done.push_back("slide"); };
  TweenParams fade;
  fade.timeMs = 400;
  fade.alpha = 0;
  fade.onComplete = [&] { done.push_back("fade"); };
  transitions.to(*rect, slide);
  // The tweens set different properties, so neither may write the ones it leaves unset. At 100 ms
  // y is 200 * 100 / 200 and alpha is 1 - 100 / 400.
  transitions.to(*rect, fade);
  stepTo(100);
  EXPECT_FLOAT_EQ(rect->y(), 100);
  EXPECT_FLOAT_EQ(rect->alpha(), 0.75f);
  stepTo(200);
  EXPECT_EQ(done, (std::vector<std::string>{"slide"}));
  EXPECT_FLOAT_EQ(rect->alpha(), 0.5f);
  EXPECT_TRUE(transitions.running());
  stepTo(400);
  EXPECT_EQ(done, (std::vector<std::string>{"slide", "fade"}));
}

TEST_F(TransitionsTest, ADelayedTransitionStartsFromTheValuesAtItsStart) {
  TweenParams p;
  p.delayMs = 100;
  p.timeMs = 100;
  p.x = 100;
  transitions.to(*rect, p);
  stepTo(50);
  EXPECT_FLOAT_EQ(rect->x(), 0);
  // Moved during the delay: the start value is read at 100 ms, giving 50 + 50 * 0.5 = 75 at 150
  // ms, where a value read in to() would give 50.
  rect->setX(50);
  stepTo(100);
  EXPECT_FLOAT_EQ(rect->x(), 50);
  stepTo(150);
  EXPECT_FLOAT_EQ(rect->x(), 75);
}

TEST_F(TransitionsTest, ZeroDurationSetsTheEndAtTheNextFrame) {
  bool completed = false;
  TweenParams p;
  p.timeMs = 0;
  p.alpha = 0.25f;
  p.onComplete = [&] { completed = true; };
  transitions.to(*rect, p);
  // Even with no duration, to() itself changes nothing; the next frame does, though no time has
  // passed.
  EXPECT_FLOAT_EQ(rect->alpha(), 1);
  stepTo(0);
  EXPECT_FLOAT_EQ(rect->alpha(), 0.25f);
  EXPECT_TRUE(completed);
}

TEST_F(TransitionsTest, CancelByIdOrByObjectStopsWithoutCompletion) {
  auto* other = core.stage.root().add<RectObject>(10, 10);
  int completed = 0;
  TweenParams p;
  p.timeMs = 200;
  p.x = 100;
  p.onComplete = [&] { ++completed; };
  const int byId = transitions.to(*rect, p);
  transitions.to(*other, p);
  // A second tween on `other`, so that one cancel by object has to stop both.
  transitions.to(*other, p);
  stepTo(100);
  transitions.cancel(byId);
  transitions.cancel(*other);
  EXPECT_FALSE(transitions.running());
  stepTo(300);
  EXPECT_EQ(completed, 0);
  // Cancelling leaves the values where the last frame put them, neither restored nor finished.
  EXPECT_FLOAT_EQ(rect->x(), 50);
  EXPECT_FLOAT_EQ(other->x(), 50);
}

TEST_F(TransitionsTest, ADestroyedObjectLosesItsTransitionsOnly) {
  auto* group = core.stage.root().add<Group>();
  auto* child = group->add<RectObject>(10, 10);
  std::vector<std::string> done;
  TweenParams p;
  p.timeMs = 200;
  p.x = 100;
  p.onComplete = [&] { done.push_back("child"); };
  transitions.to(*child, p);
  p.onComplete = [&] { done.push_back("rect"); };
  transitions.to(*rect, p);
  stepTo(100);
  // Removes only the parent, so the child's tween has to end through the destruction of the whole
  // group.
  group->removeSelf();
  stepTo(150);  // collected at the end of this frame
  stepTo(200);
  EXPECT_EQ(done, (std::vector<std::string>{"rect"}));
  EXPECT_FALSE(transitions.running());
}

TEST_F(TransitionsTest, CompletionMayChainAnotherAndAThrowingOneIsReported) {
  std::vector<std::string> errors;
  core.errors.setListener([&](const ErrorEvent& e) {
    errors.push_back(e.message);
    return true;
  });
  TweenParams up;
  up.timeMs = 100;
  up.y = -100;
  up.onComplete = [&] {
    TweenParams back;
    back.timeMs = 100;
    back.y = 0;
    transitions.to(*rect, back);
    // Thrown after the chained to(), so the new tween must outlive the exception.
    throw std::runtime_error("after the chain");
  };
  TweenParams fade;
  fade.timeMs = 100;
  fade.alpha = 0;
  bool faded = false;
  fade.onComplete = [&] { faded = true; };
  transitions.to(*rect, up);
  // Ends in the same frame as `up`, to show that the exception does not cost another tween its
  // completion.
  transitions.to(*rect, fade);
  stepTo(100);
  EXPECT_EQ(errors, (std::vector<std::string>{"after the chain"}));
  EXPECT_TRUE(faded);
  stepTo(150);
  // The chained tween starts at 100 ms from -100, so half of its way back is -50.
  EXPECT_FLOAT_EQ(rect->y(), -50);
  stepTo(200);
  EXPECT_FLOAT_EQ(rect->y(), 0);
}

}  // namespace
}  // namespace pf
