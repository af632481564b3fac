// A lost connection to the X server (the server ended, or the window's client was killed from
// outside): the app's exit runs before Xlib ends the process, as it does for a window's close.
#pragma once

#include <functional>

namespace pf::sdl {

class DisplayLossWatch {
 public:
  // On SDL's X11 driver, once its window exists: beforeExit runs once when the connection
  // breaks, then Xlib's handler before it ends the process with status 1. Other drivers: nothing.
  explicit DisplayLossWatch(std::function<void()> beforeExit);
  // Puts the handler before it back.
  ~DisplayLossWatch();
  DisplayLossWatch(const DisplayLossWatch&) = delete;
  DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;

 private:
  bool installed_ = false;
};

}  // namespace pf::sdl
