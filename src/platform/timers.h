// One-shot and repeating timers on the app's clock.
#pragma once

#include <functional>
#include <map>
#include <optional>

namespace pf {

class Clock;
class ErrorSink;

struct TimerEvent {
  int id = 0;
  int count = 0;  // how often this timer has fired, this time included
};

class Timers {
 public:
  static constexpr int kForever = 0;
  Timers(const Clock& clock, ErrorSink& errors);

  // Fires after delayMs, iterations times (kForever: until cancelled); gives the timer's id.
  int performWithDelay(long long delayMs, std::function<void(const TimerEvent&)> callback,
                       int iterations = 1);
  // Pausing keeps the time left; resuming counts it down again from now.
  void pause(int id);
  void resume(int id);
  void cancel(int id);
  bool exists(int id) const;
  bool isPaused(int id) const;

  // Fires every timer due at or before nowMs, in time order, each callback guarded.
  void update(long long nowMs);
  // The clock time of the next firing, if any timer runs.
  std::optional<long long> nextDue() const;

 private:
  struct Timer {
    long long delay;
    long long due;
    long long remaining = 0;  // while paused
    int iterations;
    int count = 0;
    bool paused = false;
    std::function<void(const TimerEvent&)> callback;
  };
  const Clock& clock_;
  ErrorSink& errors_;
  int nextId_ = 1;
  std::map<int, Timer> timers_;
};

}  // namespace pf
