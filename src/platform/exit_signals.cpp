// Waiting for the exit signals with sigwait on a thread of its own: a handler could do nothing
// safely but set a flag, and would run in whichever thread the signal happened to hit (the audio
// or HTTP thread), leaving the loop asleep.
#include "exit_signals.h"

#include <pthread.h>
#include <signal.h>

#include <utility>

namespace pf {

#ifdef __EMSCRIPTEN__

// A page has no signals: its close arrives as the page's own event.
void ExitSignals::block() {}
ExitSignals::ExitSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {}
ExitSignals::~ExitSignals() = default;
void ExitSignals::watch() {}

#else

namespace {

constexpr int kExitSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

sigset_t exitSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kExitSignals) sigaddset(&set, s);
  return set;
}

// The signal that tells the watcher to stop: sent to its thread alone, never to the process.
constexpr int kStopSignal = SIGQUIT;

}  // namespace

void ExitSignals::block() {
  const sigset_t set = exitSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

ExitSignals::ExitSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
  // The watcher takes its mask from this thread.
  block();
  watcher_ = std::thread([this] { watch(); });
}

ExitSignals::~ExitSignals() {
  stopping_ = true;
  pthread_kill(watcher_.native_handle(), kStopSignal);
  watcher_.join();
}

void ExitSignals::watch() {
  const sigset_t set = exitSignalSet();
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0) continue;
    if (stopping_) return;
    onSignal_(signal);
  }
}

#endif

const char* ExitSignals::name(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    case SIGQUIT:
      return "SIGQUIT";
    default:
      return "";
  }
}

}  // namespace pf
