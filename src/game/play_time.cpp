// Writing and reading the time text of a playing time.
#include "game/play_time.h"

#include <charconv>
#include <cstdio>

namespace bb {

std::string timeText(long long seconds) {
  if (seconds < 0) seconds = 0;
  const long long hours = seconds / 3600;
  // Whole minutes less those already counted as hours: 7384 s is 123 minutes, less 2 * 60 leaves
  // 3, and 4 s remain, giving "02:03:04".
  const long long minutes = seconds / 60 - hours * 60;
  const long long secs = seconds - hours * 3600 - minutes * 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, minutes, secs);
  return buf;
}

std::optional<long long> timeTextSeconds(const std::string& text) {
  long long parts[3] = {};
  const char* p = text.data();
  const char* end = p + text.size();
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      if (p == end || *p != ':') return std::nullopt;
      ++p;
    }
    const char* start = p;
    auto [next, ec] = std::from_chars(p, end, parts[k]);
    // std::from_chars accepts a leading minus, so "-5" would pass the two-character minimum
    // without the sign test.
    if (ec != std::errc() || next - start < 2 || *start == '-' || *start == '+')
      return std::nullopt;
    p = next;
  }
  // With hours capped at 1'000'000'000 the sum stays near 3.6e12, well within long long.
  if (p != end || parts[1] > 59 || parts[2] > 59 || parts[0] > 1'000'000'000) return std::nullopt;
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

}  // namespace bb
