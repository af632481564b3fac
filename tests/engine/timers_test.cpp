// Timers: due times, repetition and catching up, pause and resume, cancelling from callbacks.
#include "engine/timers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/errors.h"

namespace pf {
namespace {

class TimersTest : public ::testing::Test {
 protected:
  // Takes an absolute time, not a step. The clock moves first, so callbacks, and timers started
  // inside them, see the time of this update.
  void runTo(long long ms) {
    clock.advanceTo(ms);
    timers.update(ms);
  }
  // Records (name, count) of each firing.
  std::function<void(const TimerEvent&)> record(std::string name) {
    // Copies the name, since the callback runs long after the caller's argument is gone.
    return [this, name](const TimerEvent& e) { fired.push_back({name, e.count}); };
  }

  // Clock and error sink come before the timers that are built on them, so they are also destroyed
  // after them.
  Clock clock;
  ErrorSink errors;
  Timers timers{clock, errors};
  std::vector<std::pair<std::string, int>> fired;
};

using Fired = std::vector<std::pair<std::string, int>>;

TEST_F(TimersTest, OneShotFiresOnceWhenDue) {
  // The handle is kept although little is done with it: a timer is cancelled when its handle goes
  // away, so ignoring the return value would stop it before it fires.
  const Timer a = timers.performWithDelay(200, record("a"));
  runTo(199);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(a.exists());
  runTo(200);
  EXPECT_EQ(fired, (Fired{{"a", 1}}));
  EXPECT_FALSE(a.exists());
  runTo(1000);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimersTest, RepeatingTimerFiresItsCountThenEnds) {
  const Timer a = timers.performWithDelay(100, record("a"), 3);
  runTo(100);
  // The second firing was due at 200 and comes 50 late, but the third stays due at 300, not 350: a
  // slightly late update does not shift the rhythm.
  runTo(250);
  EXPECT_EQ(fired, (Fired{{"a", 1}, {"a", 2}}));
  runTo(300);
  runTo(1000);
  EXPECT_EQ(fired, (Fired{{"a", 1}, {"a", 2}, {"a", 3}}));
  EXPECT_FALSE(a.exists());
}

TEST_F(TimersTest, TimersBehindFireOncePerPeriodInTimeOrder) {
  const Timer a = timers.performWithDelay(100, record("a"), Timers::kForever);
  const Timer b = timers.performWithDelay(150, record("b"), Timers::kForever);
  const Timer once = timers.performWithDelay(120, record("once"));
  // One update covers a at 100, 200 and 300, once at 120, and b at 150 and 300. They fire by due
  // time across timers, not timer by timer. Next come a at 400 and b at 450.
  runTo(310);
  // Equal due times fire in the order the timers were started.
  EXPECT_EQ(fired, (Fired{{"a", 1}, {"once", 1}, {"b", 1}, {"a", 2}, {"a", 3}, {"b", 2}}));
  EXPECT_EQ(timers.nextDue(), 400);
}

TEST_F(TimersTest, ATimerFarBehindFiresOnceAndCountsItsNextPeriodFromNow) {
  struct Case {
    long long period;
    std::vector<long long> updates;  // the clock times of the updates, in order
    size_t firings;
    long long nextDue;
  };
  // Up to two seconds behind every missed period fires; beyond that (a stopped process, a
  // clock that jumped five hours) one firing stands for the whole gap.
  const Case cases[] = {
      {1000, {3000}, 3, 4000},
      {1000, {3001}, 1, 4001},
      {100, {2100}, 21, 2200},
      {100, {5000}, 1, 5100},
      {1000, {2000, 22500, 23500}, 4, 24500},
      {1000, {1000, 1000 + 5LL * 3600 * 1000}, 2, 1000 + 5LL * 3600 * 1000 + 1000},
  };
  for (const Case& c : cases) {
    // A clock and timers of its own let every case start from time zero; the times of one case
    // often lie before those of the previous one.
    Clock caseClock;
    Timers caseTimers(caseClock, errors);
    size_t firings = 0;
    const Timer t = caseTimers.performWithDelay(
        c.period, [&](const TimerEvent&) { ++firings; }, Timers::kForever);
    for (long long at : c.updates) {
      caseClock.advanceTo(at);
      caseTimers.update(at);
    }
    EXPECT_EQ(firings, c.firings) << "period " << c.period << ", last update " << c.updates.back();
    EXPECT_EQ(caseTimers.nextDue(), c.nextDue) << "period " << c.period;
  }
}

TEST_F(TimersTest, CallbackSeesClockTimeOfTheUpdate) {
  std::vector<long long> seen;
  const Timer twice = timers.performWithDelay(
      100, [&](const TimerEvent&) { seen.push_back(clock.nowMs()); }, 2);
  runTo(500);
  // The two firings were due at 100 and 200, but both see 500: catching up does not replay the
  // clock.
  EXPECT_EQ(seen, (std::vector<long long>{500, 500}));
}

TEST_F(TimersTest, PauseKeepsTheTimeLeftAndResumeCountsFromNow) {
  Timer a = timers.performWithDelay(1000, record("a"));
  runTo(400);
  // 400 of 1000 have passed, so 600 are kept. Resuming at 5000 makes it due at 5600, and the time
  // spent paused never counts as missed.
  a.pause();
  EXPECT_TRUE(a.isPaused());
  EXPECT_EQ(timers.nextDue(), std::nullopt);
  runTo(5000);
  EXPECT_TRUE(fired.empty());
  a.resume();
  EXPECT_FALSE(a.isPaused());
  EXPECT_EQ(timers.nextDue(), 5600);
  runTo(5599);
  EXPECT_TRUE(fired.empty());
  runTo(5600);
  EXPECT_EQ(fired, (Fired{{"a", 1}}));
}

TEST_F(TimersTest, PauseAndResumeTwiceOrOfUnknownTimersChangeNothing) {
  Timer a = timers.performWithDelay(1000, record("a"));
  runTo(300);
  a.pause();
  runTo(500);
  a.pause();  // still 700 left, not 500
  a.resume();
  a.resume();  // not counted from later
  EXPECT_EQ(timers.nextDue(), 1200);
  Timer none;
  // Without delay it is due at once, at 500, so a second update at the same time is enough to end
  // it. It stands for a handle whose timer is over, beside `none`, which never had one.
  Timer ended = timers.performWithDelay(0, record("ended"));
  runTo(500);
  for (Timer* t : {&none, &ended}) {
    t->pause();
    t->resume();
    t->cancel();
    EXPECT_FALSE(t->isPaused());
    EXPECT_FALSE(t->exists());
  }
  runTo(1200);
  EXPECT_EQ(fired, (Fired{{"ended", 1}, {"a", 1}}));
}

TEST_F(TimersTest, RepeatingTimerPausedBetweenFiringsKeepsItsCount) {
  Timer a = timers.performWithDelay(100, record("a"), Timers::kForever);
  runTo(130);
  // The firing at 100 set the next one for 200, so 70 are left. Resumed at 1000 it is due at 1070,
  // then at 1170.
  a.pause();
  runTo(1000);
  a.resume();  // 70 left
  runTo(1070);
  runTo(1170);
  EXPECT_EQ(fired, (Fired{{"a", 1}, {"a", 2}, {"a", 3}}));
}

TEST_F(TimersTest, CancelFromItsOwnCallbackStopsCatchingUp) {
  // Declared before the timer starts so that the callback can reach its own handle. At 1000 ten
  // firings are due; the cancel in the second must stop the remaining eight within the same
  // update.
  Timer a;
  a = timers.performWithDelay(
      100,
      [&](const TimerEvent& e) {
        fired.push_back({"a", e.count});
        if (e.count == 2) a.cancel();
      },
      Timers::kForever);
  runTo(1000);
  EXPECT_EQ(fired, (Fired{{"a", 1}, {"a", 2}}));
  EXPECT_FALSE(a.exists());
}

TEST_F(TimersTest, CancelOfAnotherDueTimerFromACallbackKeepsItFromFiring) {
  Timer victim;
  // Equal due times fire in starting order, so the killer has to start before its victim. The
  // victim is captured by reference because its handle is assigned afterwards.
  const Timer killer = timers.performWithDelay(100, [&](const TimerEvent&) { victim.cancel(); });
  victim = timers.performWithDelay(100, record("victim"));
  runTo(100);
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(victim.exists());
}

TEST_F(TimersTest, TimerStartedInACallbackWaitsForTheNextUpdate) {
  Timer inner;
  const Timer outer = timers.performWithDelay(100, [&](const TimerEvent&) {
    fired.push_back({"outer", 1});
    // Due at 100, the very time being handled, yet it waits for the next update. Otherwise a
    // callback that restarts itself without delay would keep one update going for ever. The handle
    // lives outside the callback, or the new timer would end on return.
    inner = timers.performWithDelay(0, record("inner"));
  });
  runTo(100);
  EXPECT_EQ(fired, (Fired{{"outer", 1}}));
  runTo(101);
  EXPECT_EQ(fired, (Fired{{"outer", 1}, {"inner", 1}}));
}

TEST_F(TimersTest, RepeatingTimerWithoutDelayFiresOncePerMillisecond) {
  // Repeats as if the delay were 1, so an update at 3 fires for 1, 2 and 3. A period of zero would
  // never get past the present.
  const Timer a = timers.performWithDelay(0, record("a"), Timers::kForever);
  runTo(3);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimersTest, NextDueIsTheEarliestRunningTimer) {
  EXPECT_EQ(timers.nextDue(), std::nullopt);
  Timer late = timers.performWithDelay(900, record("late"));
  Timer soon = timers.performWithDelay(300, record("soon"));
  EXPECT_EQ(timers.nextDue(), 300);
  soon.cancel();
  EXPECT_EQ(timers.nextDue(), 900);
  // A paused timer has no due time, so with the other one cancelled nothing is left to wait for.
  late.pause();
  EXPECT_EQ(timers.nextDue(), std::nullopt);
}

TEST_F(TimersTest, ATimerRunsAsLongAsItsHandleWhereverTheHandleMoves) {
  std::optional<Timer> started = timers.performWithDelay(100, record("moved"), Timers::kForever);
  // Moving hands over the timer and leaves the source empty, so destroying that source does not
  // touch the timer.
  Timer moved = std::move(*started);
  started.reset();  // the emptied handle cancels nothing
  Timer replaced = timers.performWithDelay(100, record("replaced"), Timers::kForever);
  runTo(100);
  // Assigning over a live handle cancels the timer it held. The new one starts at 100 and is due
  // at 200.
  replaced = timers.performWithDelay(100, record("second"));  // the first one goes
  {
    // Leaving this block destroys the handle that now owns the "moved" timer, so it ends at time
    // 100 after one firing.
    const Timer dropped = std::move(moved);
    EXPECT_FALSE(moved.exists());
    EXPECT_TRUE(dropped.exists());
  }
  runTo(300);
  EXPECT_EQ(fired, (Fired{{"moved", 1}, {"replaced", 1}, {"second", 1}}));
  EXPECT_EQ(timers.nextDue(), std::nullopt);
}

}  // namespace
}  // namespace pf
