// The app-wide unhandled-error listener and the guard that every handler runs inside.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "events.h"

namespace pf {

// What a run that ran out of memory says on standard error.
inline constexpr char kOutOfMemory[] =
    "brimble-binary: there is not enough memory to run the game; it ends here (saved progress "
    "is kept)\n";

// Thrown by an app's start that finds it cannot run at all (a resource missing or damaged): the
// run tells what() as Platform::tellParent does and ends with status 1.
struct CannotRun : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ErrorSink {
 public:
  using Listener = std::function<bool(const ErrorEvent&)>;
  void setListener(Listener listener) { listener_ = std::move(listener); }
  void clearListener() { listener_ = nullptr; }

  // Runs fn; an exception that escapes it goes to the listener. Unhandled (no listener, or it
  // answers false): the error is written to standard error and `fatal` is set. Running out of
  // memory is always fatal: no handler can be trusted to run on after it.
  void guard(const std::function<void()>& fn) noexcept;
  void report(const std::string& message, const std::string& stackTrace) noexcept;
  bool fatal() const { return fatal_; }

  // Where a report's stack trace comes from: the back end knows how to walk its stack; without
  // one a report says it has none.
  void setStackTrace(std::function<std::string()> source) { stackTrace_ = std::move(source); }

  // Every report also goes here (the trace's "error" line).
  void setObserver(std::function<void(const std::string& text)> observer) {
    observer_ = std::move(observer);
  }

 private:
  void outOfMemory() noexcept;
  std::string stackTrace() const;
  Listener listener_;
  std::function<std::string()> stackTrace_;
  std::function<void(const std::string&)> observer_;
  bool fatal_ = false;
};

}  // namespace pf
