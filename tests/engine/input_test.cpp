// Key and app-event listeners: all called in order, handled answers, changes during a dispatch.
#include "engine/input.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/errors.h"

namespace pf {
namespace {

// Checks how Input passes key and app events to the listeners registered for them. Adding a
// listener gives a Registration, and the listener stays registered while that handle lives, so the
// tests keep handles in named variables even where they don't use them again. A dispatch calls the
// listeners in the order they were added and returns true if one of them answered handled.
// Exceptions go to the ErrorSink, which is declared before the Input that is built on it.
class InputTest : public ::testing::Test {
 protected:
  ErrorSink errors;
  Input input{errors};
  std::vector<std::string> calls;
};

TEST_F(InputTest, EveryKeyListenerIsCalledInOrderAndAnyHandledCounts) {
  const Registration shell = input.addKeyListener([&](const KeyEvent& e) {
    calls.push_back("shell " + e.keyName);
    return true;
  });
  const Registration scene = input.addKeyListener([&](const KeyEvent& e) {
    calls.push_back("scene " + e.keyName);
    return false;
  });
  // The second listener's false doesn't undo the first one's true, and that true doesn't end the
  // dispatch.
  EXPECT_TRUE(input.dispatchKey({"back", KeyPhase::Up}));
  EXPECT_EQ(calls, (std::vector<std::string>{"shell back", "scene back"}));
}

TEST_F(InputTest, NoListenerAnsweringHandledGivesFalse) {
  EXPECT_FALSE(input.dispatchKey({"escape", KeyPhase::Down}));
  const Registration quiet = input.addKeyListener([](const KeyEvent&) { return false; });
  EXPECT_FALSE(input.dispatchKey({"escape", KeyPhase::Down}));
}

TEST_F(InputTest, ListenersChangedDuringADispatchChangeOnlyTheNext) {
  int second = 0;
  int added = 0;
  Registration secondHandle, addedHandle;
  const Registration first = input.addKeyListener([&](const KeyEvent&) {
    // The second listener loses its handle before its turn, yet still runs in this dispatch.
    secondHandle.reset();
    addedHandle = input.addKeyListener([&](const KeyEvent&) { return ++added, false; });
    return false;
  });
  secondHandle = input.addKeyListener([&](const KeyEvent&) { return ++second, false; });
  input.dispatchKey({"a", KeyPhase::Down});
  EXPECT_EQ(second, 1);
  EXPECT_EQ(added, 0);
  // The first listener runs again and replaces addedHandle. The listener dropped by that was
  // registered when this dispatch began, so it still runs, while its replacement waits: added
  // becomes 1, not 0 or 2.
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
  // Registered first, so a throw that ended the dispatch would leave calls empty.
  const Registration throwing =
      input.addSystemListener([](const SystemEvent&) -> bool { throw std::runtime_error("bad"); });
  const Registration listening = input.addSystemListener([&](const SystemEvent& e) {
    calls.push_back(e.type == SystemEventType::Suspend ? "suspend" : "other");
    return true;
  });
  EXPECT_TRUE(input.dispatchSystem({SystemEventType::Suspend}));
  EXPECT_EQ(calls, (std::vector<std::string>{"suspend"}));
  EXPECT_EQ(errorsSeen, (std::vector<std::string>{"bad"}));
}

TEST_F(InputTest, RemovedListenerIsNotCalledAndKeysAndAppEventsAreSeparate) {
  Registration key =
      input.addKeyListener([&](const KeyEvent&) { return calls.push_back("key"), true; });
  const Registration app =
      input.addSystemListener([&](const SystemEvent&) { return calls.push_back("app"), true; });
  input.dispatchSystem({SystemEventType::Resume});
  key.reset();
  // The app listener is still registered and would answer true, so false shows that it isn't asked
  // about keys.
  EXPECT_FALSE(input.dispatchKey({"menu", KeyPhase::Down}));
  EXPECT_EQ(calls, (std::vector<std::string>{"app"}));
}

TEST_F(InputTest, AListenerLastsAsLongAsItsHandleWhereverTheHandleMoves) {
  std::optional<Registration> held =
      input.addKeyListener([&](const KeyEvent&) { return calls.push_back("key"), true; });
  Registration moved = std::move(*held);
  held.reset();  // the emptied handle unregisters nothing
  EXPECT_TRUE(input.dispatchKey({"a", KeyPhase::Down}));
  {
    // The listener is unregistered at the end of this block, where its last handle dies. Reading
    // moved afterwards is intended: a handle that was moved from must say it is inactive.
    const Registration last = std::move(moved);
    EXPECT_FALSE(moved.active());
  }
  EXPECT_FALSE(input.dispatchKey({"a", KeyPhase::Up}));
  EXPECT_EQ(calls, (std::vector<std::string>{"key"}));
}

}  // namespace
}  // namespace pf
