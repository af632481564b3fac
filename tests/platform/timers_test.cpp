// Timers: due times, repetition and catching up, pause and resume, cancelling from callbacks.
#include "platform/timers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/errors.h"

namespace pf {
namespace {

// Drives Timers with a hand-set clock, so due times are exact and no test sleeps. A test starts
// timers, moves time with runTo() and compares the recorded firings, in order, with what should
// have come due. Timers fire only inside update(), so between two runTo() calls a test can pause,
// resume or cancel them at a known moment.
class TimersTest : public ::testing::Test {
 protected:
  // The clock moves first, so that a callback reading it sees the time of this update.
  void runTo(long long ms) {
    clock.advanceTo(ms);
    timers.update(ms);
  }
  // Records (name, count) of each firing.
  std::function<void(const TimerEvent&)> record(std::string name) {
    // The name is captured by value because the callback outlives this call.
    return [this, name](const TimerEvent& e) { fired.push_back({name, e.count}); };
  }

  Clock clock;
  ErrorSink errors;
  // Built from the clock and the error sink, so it has to be declared after both.
  Timers timers{clock, errors};
  std::vector<std::pair<std::string, int>> fired;
};

using Fired = std::vector<std::pair<std::string, int>>;

TEST_F(TimersTest, OneShotFiresOnceWhenDue) {
  const int id = timers.performWithDelay(200, record("a"));
  runTo(199);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(timers.exists(id));
  runTo(200);
  EXPECT_EQ(fired, (Fired{{"a", 1}}));
  EXPECT_FALSE(timers.exists(id));
  runTo(1000);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimersTest, RepeatingTimerFiresItsCountThenEnds) {
  const int id = timers.performWithDelay(100, record("a"), 3);
  runTo(100);
  // The firing due at 200 comes late, at 250, yet the third stays due at 300, not 350.
  runTo(250);
  EXPECT_EQ(fired, (Fired{{"a", 1}, {"a", 2}}));
  runTo(300);
  runTo(1000);
  EXPECT_EQ(fired, (Fired{{"a", 1}, {"a", 2}, {"a", 3}}));
  EXPECT_FALSE(timers.exists(id));
}

TEST_F(TimersTest, TimersBehindFireOncePerPeriodInTimeOrder) {
  timers.performWithDelay(100, record("a"), Timers::kForever);
  timers.performWithDelay(150, record("b"), Timers::kForever);
  timers.performWithDelay(120, record("once"));
  // Due by 310 are a at 100, 200 and 300, once at 120, and b at 150 and 300.
  runTo(310);
  // Equal due times fire in the order the timers were started.
  EXPECT_EQ(fired, (Fired{{"a", 1}, {"once", 1}, {"b", 1}, {"a", 2}, {"a", 3}, {"b", 2}}));
  EXPECT_EQ(timers.nextDue(), 400);
}

TEST_F(TimersTest, CallbackSeesClockTimeOfTheUpdate) {
  std::vector<long long> seen;
  timers.performWithDelay(
      100, [&](const TimerEvent&) { seen.push_back(clock.nowMs()); }, 2);
  // The firings due at 100 and 200 both happen in this one update, and both see 500.
  runTo(500);
  EXPECT_EQ(seen, (std::vector<long long>{500, 500}));
}

TEST_F(TimersTest, PauseKeepsTheTimeLeftAndResumeCountsFromNow) {
  const int id = timers.performWithDelay(1000, record("a"));
  runTo(400);
  timers.pause(id);
  EXPECT_TRUE(timers.isPaused(id));
  // A paused timer is not due at any time, so it does not count here.
  EXPECT_EQ(timers.nextDue(), std::nullopt);
  runTo(5000);
  EXPECT_TRUE(fired.empty());
  timers.resume(id);
  EXPECT_FALSE(timers.isPaused(id));
  // 600 of the 1000 ms were left at the pause, counted from the resume at 5000.
  EXPECT_EQ(timers.nextDue(), 5600);
  runTo(5599);
  EXPECT_TRUE(fired.empty());
  runTo(5600);
  EXPECT_EQ(fired, (Fired{{"a", 1}}));
}

TEST_F(TimersTest, PauseAndResumeTwiceOrOfUnknownTimersChangeNothing) {
  const int id = timers.performWithDelay(1000, record("a"));
  runTo(300);
  timers.pause(id);
  runTo(500);
  timers.pause(id);  // still 700 left, not 500
  timers.resume(id);
  timers.resume(id);  // not counted from later
  // Paused at 300 with 700 left and resumed at 500, hence 1200.
  EXPECT_EQ(timers.nextDue(), 1200);
  timers.pause(12345);
  timers.resume(12345);
  timers.cancel(12345);
  EXPECT_FALSE(timers.isPaused(12345));
  runTo(1200);
  EXPECT_EQ(fired, (Fired{{"a", 1}}));
}

TEST_F(TimersTest, RepeatingTimerPausedBetweenFiringsKeepsItsCount) {
  const int id = timers.performWithDelay(100, record("a"), Timers::kForever);
  // Fired at 100 and next due at 200, so the pause finds 70 ms left.
  runTo(130);
  timers.pause(id);
  runTo(1000);
  timers.resume(id);  // 70 left
  runTo(1070);
  runTo(1170);
  EXPECT_EQ(fired, (Fired{{"a", 1}, {"a", 2}, {"a", 3}}));
}

TEST_F(TimersTest, CancelFromItsOwnCallbackStopsCatchingUp) {
  // Declared ahead so that the callback can capture it by reference; it is assigned before any
  // update runs the callback.
  int id = 0;
  id = timers.performWithDelay(
      100,
      [&](const TimerEvent& e) {
        fired.push_back({"a", e.count});
        if (e.count == 2) timers.cancel(id);
      },
      Timers::kForever);
  // Ten firings are due by now, but the cancel in the second drops the other eight.
  runTo(1000);
  EXPECT_EQ(fired, (Fired{{"a", 1}, {"a", 2}}));
  EXPECT_FALSE(timers.exists(id));
}

TEST_F(TimersTest, CancelOfAnotherDueTimerFromACallbackKeepsItFromFiring) {
  int victim = 0;
  timers.performWithDelay(100, [&](const TimerEvent&) { timers.cancel(victim); });
  // Same due time but started second, so the cancelling callback runs first.
  victim = timers.performWithDelay(100, record("victim"));
  runTo(100);
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(timers.exists(victim));
}

TEST_F(TimersTest, TimerStartedInACallbackWaitsForTheNextUpdate) {
  timers.performWithDelay(100, [&](const TimerEvent&) {
    fired.push_back({"outer", 1});
    // With no delay it is due at once, but the update already running must leave it alone;
    // otherwise a callback that restarts itself this way could keep one update going forever.
    timers.performWithDelay(0, record("inner"));
  });
  runTo(100);
  EXPECT_EQ(fired, (Fired{{"outer", 1}}));
  runTo(101);
  EXPECT_EQ(fired, (Fired{{"outer", 1}, {"inner", 1}}));
}

TEST_F(TimersTest, RepeatingTimerWithoutDelayFiresOncePerMillisecond) {
  timers.performWithDelay(0, record("a"), Timers::kForever);
  // The period counts as 1 ms, giving firings at 1, 2 and 3.
  runTo(3);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimersTest, NextDueIsTheEarliestRunningTimer) {
  EXPECT_EQ(timers.nextDue(), std::nullopt);
  const int late = timers.performWithDelay(900, record("late"));
  const int soon = timers.performWithDelay(300, record("soon"));
  EXPECT_EQ(timers.nextDue(), 300);
  timers.cancel(soon);
  EXPECT_EQ(timers.nextDue(), 900);
  timers.pause(late);
  EXPECT_EQ(timers.nextDue(), std::nullopt);
}

}  // namespace
}  // namespace pf
