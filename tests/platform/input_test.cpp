// Key and app-event listeners: all called in order, handled answers, changes during a dispatch.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace pf {
namespace {

// Checks how keys and app events reach their listeners. Each test has a fresh fixture, registers
// lambdas that record into the shared list or local counters, dispatches an event and reads the
// records straight afterwards, so listeners must have run before dispatch returns. The error sink
// is declared ahead of the input because members are built in declaration order and the input is
// constructed from it.
class InputTest : public ::testing::Test {
 protected:
  ErrorSink errors;
  Input input{errors};
  std::vector<std::string> calls;
};

// With the handled answer first, this fails if true ends the round or if the later false
// overwrites it.
TEST_F(InputTest, EveryKeyListenerIsCalledInOrderAndAnyHandledCounts) {
  input.addKeyListener([&](const KeyEvent& e) {
    calls.push_back("shell " + e.keyName);
    return true;
  });
  input.addKeyListener([&](const KeyEvent& e) {
    calls.push_back("scene " + e.keyName);
    return false;
  });
  EXPECT_TRUE(input.dispatchKey({"back", KeyPhase::Up}));
  EXPECT_EQ(calls, (std::vector<std::string>{"shell back", "scene back"}));
}

TEST_F(InputTest, NoListenerAnsweringHandledGivesFalse) {
  EXPECT_FALSE(input.dispatchKey({"escape", KeyPhase::Down}));
  input.addKeyListener([](const KeyEvent&) { return false; });
  EXPECT_FALSE(input.dispatchKey({"escape", KeyPhase::Down}));
}

TEST_F(InputTest, ListenersChangedDuringADispatchChangeOnlyTheNext) {
  int second = 0;
  int added = 0;
  int secondHandle = 0;
  input.addKeyListener([&](const KeyEvent&) {
    // Captured by reference, since the handle is assigned only after this listener is registered.
    // The second dispatch removes the same handle again, which must do no harm.
    input.removeListener(secondHandle);
    input.addKeyListener([&](const KeyEvent&) { return ++added, false; });
    return false;
  });
  secondHandle = input.addKeyListener([&](const KeyEvent&) { return ++second, false; });
  input.dispatchKey({"a", KeyPhase::Down});
  EXPECT_EQ(second, 1);
  EXPECT_EQ(added, 0);
  // The listener added in the first round now runs once; the one added during this round waits, so
  // the count is 1, not 2.
  input.dispatchKey({"a", KeyPhase::Up});
  EXPECT_EQ(second, 1);
  EXPECT_EQ(added, 1);
}

TEST_F(InputTest, ThrowingListenerIsReportedAndTheOthersStillRun) {
  std::vector<std::string> errorsSeen;
  errors.setListener([&](const ErrorEvent& e) {
    errorsSeen.push_back(e.message);
    return true;
  });
  // The body only throws, so without the written return type the lambda would return void and not
  // fit.
  input.addSystemListener([](const SystemEvent&) -> bool { throw std::runtime_error("bad"); });
  input.addSystemListener([&](const SystemEvent& e) {
    calls.push_back(e.type == SystemEventType::Suspend ? "suspend" : "other");
    return true;
  });
  EXPECT_TRUE(input.dispatchSystem({SystemEventType::Suspend}));
  EXPECT_EQ(calls, (std::vector<std::string>{"suspend"}));
  EXPECT_EQ(errorsSeen, (std::vector<std::string>{"bad"}));
}

TEST_F(InputTest, RemovedListenerIsNotCalledAndKeysAndAppEventsAreSeparate) {
  const int key =
      input.addKeyListener([&](const KeyEvent&) { return calls.push_back("key"), true; });
  input.addSystemListener([&](const SystemEvent&) { return calls.push_back("app"), true; });
  input.dispatchSystem({SystemEventType::Resume});
  input.removeListener(key);
  // The removed listener would have answered true.
  EXPECT_FALSE(input.dispatchKey({"menu", KeyPhase::Down}));
  EXPECT_EQ(calls, (std::vector<std::string>{"app"}));
}

}  // namespace
}  // namespace pf
