// The stack as the browser sees it: the C frames and the JavaScript ones around them.
#include "backends/stack_trace.h"

#include <emscripten.h>

#include <cstring>

namespace pf {

std::string currentStackTrace() {
  const int flags = EM_LOG_C_STACK | EM_LOG_JS_STACK;
  const int size = emscripten_get_callstack(flags, nullptr, 0);
  if (size <= 0) return "(no stack trace)";
  std::string text(static_cast<size_t>(size), '\0');
  emscripten_get_callstack(flags, text.data(), size);
  text.resize(std::strlen(text.c_str()));
  return "stack traceback:\n" + text;
}

}  // namespace pf
