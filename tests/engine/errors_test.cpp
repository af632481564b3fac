// The unhandled-error listener: what reaches it, what counts as handled, and running on.
#include "engine/errors.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/timers.h"

namespace pf {
namespace {

// Drives ErrorSink through guard(), which runs a callable and catches what it throws, and checks
// where the error ends up. The observer gets the text of each exception thrown under guard() here,
// while the listener's answer decides whether fatal() turns true; std::bad_alloc alone skips the
// listener. Each test builds its own sink, so a fatal state can't carry over into the next. The
// last test raises its errors through Timers, which is handed the same sink, instead of calling
// guard() itself.
TEST(ErrorSinkTest, ExceptionReachesListenerAndObserverWithAStackTrace) {
  ErrorSink errors;
  std::vector<ErrorEvent> events;
  std::vector<std::string> observed;
  errors.setListener([&](const ErrorEvent& e) {
    events.push_back(e);
    return true;
  });
  errors.setObserver([&](const std::string& text) { observed.push_back(text); });
  bool after = false;
  errors.guard([] { throw std::runtime_error("missing key TXT_X"); });
  // An int has no what() to take a message from, so the sink reports it under the fixed text
  // checked below.
  errors.guard([] { throw 42; });
  errors.guard([&] { after = true; });
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].message, "missing key TXT_X");
  EXPECT_FALSE(events[0].stackTrace.empty());
  EXPECT_EQ(events[1].message, "unknown exception");
  EXPECT_EQ(observed, (std::vector<std::string>{"missing key TXT_X", "unknown exception"}));
  EXPECT_TRUE(after);
  EXPECT_FALSE(errors.fatal());
}

TEST(ErrorSinkTest, ErrorNobodyHandlesIsFatalButStillObserved) {
  struct Case {
    const char* name;
    ErrorSink::Listener listener;
  };
  const std::vector<Case> cases = {
      {"no listener", nullptr},
      {"listener answers not handled", [](const ErrorEvent&) { return false; }},
      {"listener throws", [](const ErrorEvent&) -> bool { throw std::logic_error("again"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ErrorSink errors;
    // The null listener is left unset, so the first case runs on a sink that has no listener at
    // all.
    if (c.listener) errors.setListener(c.listener);
    int observed = 0;
    errors.setObserver([&](const std::string&) { ++observed; });
    errors.guard([] { throw std::runtime_error("boom"); });
    EXPECT_TRUE(errors.fatal());
    EXPECT_EQ(observed, 1);
  }
}

TEST(ErrorSinkTest, RunningOutOfMemoryIsFatalWhateverTheListenerWouldSay) {
  ErrorSink errors;
  int heard = 0;
  // Answers handled, which is enough to keep the exceptions of the first test from being fatal; a
  // fatal result here must come from the kind of exception.
  errors.setListener([&](const ErrorEvent&) {
    ++heard;
    return true;
  });
  std::vector<std::string> observed;
  errors.setObserver([&](const std::string& text) { observed.push_back(text); });
  errors.guard([] { throw std::bad_alloc(); });
  EXPECT_TRUE(errors.fatal());
  EXPECT_EQ(heard, 0) << "no handler runs on after it";
  EXPECT_EQ(observed, std::vector<std::string>{"out of memory"});
}

TEST(ErrorSinkTest, GuardWithoutExceptionReportsNothing) {
  ErrorSink errors;
  int reported = 0;
  errors.setObserver([&](const std::string&) { ++reported; });
  errors.guard([] {});
  EXPECT_EQ(reported, 0);
  EXPECT_FALSE(errors.fatal());
}

TEST(ErrorSinkTest, ExceptionInATimerCallbackReachesTheListenerAndTheAppRunsOn) {
  Clock clock;
  ErrorSink errors;
  Timers timers(clock, errors);
  std::vector<std::string> messages;
  errors.setListener([&](const ErrorEvent& e) {
    messages.push_back(e.message);
    return true;
  });
  std::vector<int> ticks;
  const Timer ticking = timers.performWithDelay(
      100,
      [&](const TimerEvent& e) {
        ticks.push_back(e.count);
        throw std::runtime_error("tick " + std::to_string(e.count));
      },
      Timers::kForever);
  bool laterFired = false;
  const Timer later = timers.performWithDelay(150, [&](const TimerEvent&) { laterFired = true; });
  clock.advanceTo(300);
  // One update covers all 300 ms, so the 100 ms timer is due at 100, 200 and 300 and catches up
  // with counts 1 to 3. Each callback's throw has to be caught on its own: otherwise the first
  // would end the repeats and keep the 150 ms timer from firing.
  timers.update(300);
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(messages, (std::vector<std::string>{"tick 1", "tick 2", "tick 3"}));
  EXPECT_TRUE(laterFired);
  EXPECT_FALSE(errors.fatal());
}

}  // namespace
}  // namespace pf
