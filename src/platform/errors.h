// The app-wide unhandled-error listener and the guard that every handler runs inside.
#pragma once

#include <functional>
#include <string>

#include "events.h"

namespace pf {

class ErrorSink {
 public:
  using Listener = std::function<bool(const ErrorEvent&)>;
  void setListener(Listener listener) { listener_ = std::move(listener); }
  void clearListener() { listener_ = nullptr; }

  // Runs fn; an exception that escapes it goes to the listener. Unhandled (no listener, or it
  // answers false): the error is written to standard error and `fatal` is set.
  void guard(const std::function<void()>& fn) noexcept;
  void report(const std::string& message, const std::string& stackTrace) noexcept;
  bool fatal() const { return fatal_; }

  // Every report also goes here (the trace's "error" line).
  void setObserver(std::function<void(const std::string& text)> observer) {
    observer_ = std::move(observer);
  }

 private:
  Listener listener_;
  std::function<void(const std::string&)> observer_;
  bool fatal_ = false;
};

}  // namespace pf
