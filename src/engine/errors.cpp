// The guard around every handler and the report of what escapes it.
#include "errors.h"

#include <cstdio>
#include <exception>
#include <new>

namespace pf {

void ErrorSink::guard(const std::function<void()>& fn) noexcept {
  try {
    fn();
  } catch (const std::bad_alloc&) {
    outOfMemory();
  } catch (const std::exception& e) {
    report(e.what(), stackTrace());
  } catch (...) {
    report("unknown exception", stackTrace());
  }
}

std::string ErrorSink::stackTrace() const {
  return stackTrace_ ? stackTrace_() : "(no stack trace)";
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
