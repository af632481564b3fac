// The stack as glibc's backtrace sees it, one symbolised frame per line.
#include "backends/stack_trace.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace pf {

std::string currentStackTrace() {
  void* frames[64];
  const int n = backtrace(frames, 64);
  if (n <= 0) return "(no stack trace)";
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, n), &std::free);
  if (!symbols) return "(no stack trace)";
  std::string text = "stack traceback:";
  for (int i = 0; i < n; ++i) {
    text += "\n\t";
    text += symbols.get()[i];
  }
  return text;
}

}  // namespace pf
