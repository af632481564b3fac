// The exit requests of a Windows console (Ctrl+C, Ctrl+Break, the console closed, the user
// logging off, the machine shutting down) turned into the exit signals' calls. Windows calls the
// handler on a thread of its own, as the watcher thread is on Linux.
#include <windows.h>

#include <csignal>
#include <mutex>
#include <utility>

#include "platform/exit_signals.h"

namespace pf {

namespace {

std::mutex handlerMutex;
const std::function<void(int)>* current = nullptr;

int signalOf(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return SIGINT;
    case CTRL_BREAK_EVENT:
      return SIGBREAK;
    default:
      return SIGTERM;
  }
}

BOOL WINAPI onConsoleEvent(DWORD event) {
  const std::lock_guard lock(handlerMutex);
  if (!current) return FALSE;
  (*current)(signalOf(event));
  return TRUE;
}

}  // namespace

// Console events reach only the handler; nothing to block.
void ExitSignals::block() {}

ExitSignals::ExitSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
  const std::lock_guard lock(handlerMutex);
  current = &onSignal_;
  SetConsoleCtrlHandler(&onConsoleEvent, TRUE);
}

ExitSignals::~ExitSignals() {
  SetConsoleCtrlHandler(&onConsoleEvent, FALSE);
  const std::lock_guard lock(handlerMutex);
  current = nullptr;
}

const char* ExitSignals::name(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGBREAK:
      return "SIGBREAK";
    default:
      return "";
  }
}

}  // namespace pf
