// The playing time of a puzzle: whole seconds over all its visits, and its time text.
#pragma once

#include <optional>
#include <string>

namespace bb {

// Hours, minutes and seconds, each at least two digits, joined by ":" (3725 s: "01:02:05").
std::string timeText(long long seconds);
// The seconds that a time text names (hours of any number of digits); nothing for another text.
std::optional<long long> timeTextSeconds(const std::string& text);

struct PlayTime {
  long long levelTime = 0;
  std::string highscore = timeText(0);

  void restore(long long seconds) {
    levelTime = seconds;
    highscore = timeText(levelTime);
  }
  // One tick of timer_highscore: one second more.
  void checkTime() { restore(levelTime + 1); }
};

}  // namespace bb
