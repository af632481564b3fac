// The headless alert: traced when shown, answered by press() with the 1-based button index.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backends/headless/recording_alert.h"
#include "engine/clock.h"
#include "platform/files.h"
#include "platform/trace.h"
#include "scratch_dir.h"

using nlohmann::json;

// Takes the headless alert from closed to shown, answered and closed again. While it is open,
// press() accepts an index from 1 to the number of buttons, passes it to the callback and closes
// the alert; otherwise it returns false and changes nothing. Only showing the alert writes to the
// trace.
TEST(RecordingAlert, ShowTracesAndPressAnswersOnce) {
  ::test::ScratchDir dir;
  pf::Clock clock;
  pf::Trace trace(clock);
  trace.open(dir.file("trace.jsonl"));
  pf::RecordingAlert alert(trace);
  EXPECT_FALSE(alert.isOpen());
  EXPECT_FALSE(alert.press(1));

  std::vector<int> pressed;
  alert.show("Quit", "Really quit?", {"Yes", "No"}, [&](int index) { pressed.push_back(index); });
  EXPECT_TRUE(alert.isOpen());
  EXPECT_EQ(alert.title(), "Quit");
  EXPECT_EQ(alert.buttons(), (std::vector<std::string>{"Yes", "No"}));

  // With two buttons, 0 and 3 lie just outside the range. The list checked further down holds only
  // 2, so neither reached the callback.
  EXPECT_FALSE(alert.press(0));
  EXPECT_FALSE(alert.press(3));
  EXPECT_TRUE(alert.isOpen());
  EXPECT_TRUE(alert.press(2));
  EXPECT_FALSE(alert.isOpen());
  EXPECT_FALSE(alert.press(2)) << "an alert answers once";
  EXPECT_EQ(pressed, std::vector<int>{2});
  EXPECT_EQ(alert.title(), "");
  EXPECT_TRUE(alert.buttons().empty());

  auto lines = pf::Files::readLines(dir.file("trace.jsonl"));
  ASSERT_TRUE(lines);
  // One line for the whole exchange: neither the answer nor the refused presses are traced.
  ASSERT_EQ(lines->size(), 1u);
  EXPECT_EQ(json::parse(lines->front()), json({{"t", 0},
                                               {"kind", "alert"},
                                               {"title", "Quit"},
                                               {"message", "Really quit?"},
                                               {"buttons", {"Yes", "No"}}}));
}

TEST(RecordingAlert, AnAnswerMayOpenTheNextAlert) {
  pf::Clock clock;
  pf::Trace trace(clock);
  pf::RecordingAlert alert(trace);
  int second = 0;
  alert.show("First", "", {"Next"}, [&](int) {
    alert.show("Second", "", {"A", "B"}, [&](int index) { second = index; });
  });
  // The callback opens the second alert while press() is still running, so the first must be
  // cleared before the callback is called, or the clearing would wipe out the second.
  ASSERT_TRUE(alert.press(1));
  ASSERT_TRUE(alert.isOpen());
  EXPECT_EQ(alert.title(), "Second");
  ASSERT_TRUE(alert.press(1));
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(alert.isOpen());
}
