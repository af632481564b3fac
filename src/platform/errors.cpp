// The guard around every handler and the report of what escapes it.
#include "errors.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <execinfo.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

namespace pf {

namespace {

// The stack at the point of the catch, which still holds the guarded handler's callers.
#ifdef __EMSCRIPTEN__
std::string currentStackTrace() {
  const int flags = EM_LOG_C_STACK | EM_LOG_JS_STACK;
  const int size = emscripten_get_callstack(flags, nullptr, 0);
  if (size <= 0) return "(no stack trace)";
  std::string text(static_cast<size_t>(size), '\0');
  emscripten_get_callstack(flags, text.data(), size);
  text.resize(std::strlen(text.c_str()));
  return "stack traceback:\n" + text;
}
#else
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
#endif

}  // namespace

void ErrorSink::guard(const std::function<void()>& fn) noexcept {
  try {
    fn();
  } catch (const std::bad_alloc&) {
    outOfMemory();
  } catch (const std::exception& e) {
    report(e.what(), currentStackTrace());
  } catch (...) {
    report("unknown exception", currentStackTrace());
  }
}

void ErrorSink::outOfMemory() noexcept {
  // A fixed text: building one could fail again.
  std::fputs(kOutOfMemory, stderr);
  try {
    if (observer_) observer_("out of memory");
  } catch (...) {
    // Too little memory to record it as well.
  }
  fatal_ = true;
}

void ErrorSink::report(const std::string& message, const std::string& stackTrace) noexcept {
  try {
    if (observer_) observer_(message);
  } catch (...) {
    // The observer only records; a failure there must not hide the error itself.
  }
  bool handled = false;
  try {
    if (listener_) handled = listener_(ErrorEvent{message, stackTrace});
  } catch (const std::exception& e) {
    std::fputs("error in the unhandled-error listener: ", stderr);
    std::fputs(e.what(), stderr);
    std::fputs("\n", stderr);
  } catch (...) {
    std::fputs("error in the unhandled-error listener\n", stderr);
  }
  if (handled) return;
  std::fputs("unhandled error: ", stderr);
  std::fputs(message.c_str(), stderr);
  std::fputs("\n", stderr);
  std::fputs(stackTrace.c_str(), stderr);
  std::fputs("\n", stderr);
  fatal_ = true;
}

}  // namespace pf
