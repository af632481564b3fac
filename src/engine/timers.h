// One-shot and repeating timers on the app's clock.
#pragma once

#include <functional>
#include <map>
#include <optional>

namespace pf {

class Clock;
class ErrorSink;
class Timers;

struct TimerEvent {
  int id = 0;
  int count = 0;  // how often this timer has fired, this time included
};

// The handle of one timer, held by what started it: destroying it cancels the timer. An empty
// handle, or one whose timer has ended, does nothing.
class Timer {
 public:
  Timer() = default;
  Timer(Timer&& other) noexcept;
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { cancel(); }

  // Pausing keeps the time left; resuming counts it down again from now.
  void pause();
  void resume();
  void cancel();
  // True until the timer has fired its last time or been cancelled.
  bool exists() const;
  bool isPaused() const;
  // The id its events carry; 0 for an empty handle.
  int id() const { return id_; }

 private:
  friend class Timers;
  Timer(Timers& timers, int id) : timers_(&timers), id_(id) {}
  Timers* timers_ = nullptr;
  int id_ = 0;
};

class Timers {
 public:
  static constexpr int kForever = 0;
  Timers(const Clock& clock, ErrorSink& errors);

  // Fires after delayMs, iterations times (kForever: until cancelled), while the handle lives.
  [[nodiscard]] Timer performWithDelay(long long delayMs,
                                       std::function<void(const TimerEvent&)> callback,
                                       int iterations = 1);

  // Fires every timer due at or before nowMs, in time order, each callback guarded. A repeating
  // timer catches up each period it missed, unless it is more than two seconds behind: then it
  // fires once and its next period starts now.
  void update(long long nowMs);
  // The clock time of the next firing, if any timer runs.
  std::optional<long long> nextDue() const;

 private:
  friend class Timer;
  void pause(int id);
  void resume(int id);
  void cancel(int id);
  bool exists(int id) const;
  bool isPaused(int id) const;
  struct Entry {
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
  std::map<int, Entry> timers_;
};

}  // namespace pf
