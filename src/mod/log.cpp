// The app's print.
#include "mod/log.h"

#include <cstdio>

namespace bb {

// Sends a line to the sink, or to flushed standard output without one, unless silenced.
void Log::print(const std::string& line) const {
  if (silenced_) return;
  if (sink_) {
    sink_(line);
    return;
  }
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace bb
