// The playing time and its text.
#include <gtest/gtest.h>

#include "game/play_time.h"

namespace bb {
namespace {

TEST(PlayTime, TimeTextHasAtLeastTwoDigitsPerPart) {
  const std::pair<long long, const char*> cases[] = {
      {0, "00:00:00"},       {7, "00:00:07"},
      {60, "00:01:00"},      {3600, "01:00:00"},
      {3725, "01:02:05"},    {359999, "99:59:59"},
      {360000, "100:00:00"}, {3600 * 1234 + 61, "1234:01:01"},
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(timeText(seconds), text);
    EXPECT_EQ(timeTextSeconds(text), seconds);
  }
}

TEST(PlayTime, OnlyTimeTextsAreRead) {
  // One departure from the form each: a short part, 60 minutes, a part missing or extra, letters,
  // a sign, a trailing space.
  for (const char* text : {"", "1:00:00", "00:60:00", "00:00:5", "00:00", "00:00:00:00", "aa:bb:cc",
                           "-1:00:00", "00:00:00 ", "+01:00:00"})
    EXPECT_FALSE(timeTextSeconds(text)) << text;
}

TEST(PlayTime, ATickCountsOneSecondFromTheRestoredTime) {
  PlayTime t;
  EXPECT_EQ(t.highscore, "00:00:00");
  t.restore(59);
  EXPECT_EQ(t.highscore, "00:00:59");
  // 59 + 1 carries into the minutes, and the count and its text must move together.
  t.checkTime();
  EXPECT_EQ(t.levelTime, 60);
  EXPECT_EQ(t.highscore, "00:01:00");
}

}  // namespace
}  // namespace bb
