// The signals that ask a run to end (SIGTERM, SIGINT, SIGHUP, SIGQUIT), turned into an exit
// that the loop runs like a window's close, saving first.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace pf {

class ExitSignals {
 public:
  // Blocks the four signals in the calling thread and in every thread started from it later, so
  // that none of them ends the process before the loop has saved. Call before any other thread
  // starts.
  static void block();
  // The name of one of the four ("SIGHUP"); empty for another number.
  static const char* name(int signal);

  // Waits for them on a thread of its own and calls onSignal(number) there for each one; that
  // must be safe from another thread (set a flag, wake the loop). Blocks the signals in the
  // calling thread too. Stops waiting when destroyed.
  explicit ExitSignals(std::function<void(int signal)> onSignal);
  ~ExitSignals();
  ExitSignals(const ExitSignals&) = delete;
  ExitSignals& operator=(const ExitSignals&) = delete;

 private:
  void watch();
  std::function<void(int)> onSignal_;
  std::atomic<bool> stopping_{false};
  std::thread watcher_;
};

}  // namespace pf
