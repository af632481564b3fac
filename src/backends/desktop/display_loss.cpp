// Xlib's I/O error handler, the one call it makes when its connection breaks.
#include "display_loss.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>
#include <utility>

namespace pf::sdl {

namespace {

// Xlib keeps one handler for the process, so the watch's state is the process's too.
std::function<void()> beforeExit;
XIOErrorHandler previous = nullptr;

int onConnectionLost(Display* display) {
  // Once: what runs here may touch the connection again, and Xlib would call back.
  if (auto run = std::exchange(beforeExit, nullptr)) run();
  // Xlib's own handler says what broke and ends the process; returning would end it too.
  return previous ? previous(display) : 0;
}

}  // namespace

DisplayLossWatch::DisplayLossWatch(std::function<void()> run) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  beforeExit = std::move(run);
  previous = XSetIOErrorHandler(&onConnectionLost);
  installed_ = true;
}

DisplayLossWatch::~DisplayLossWatch() {
  if (!installed_) return;
  XSetIOErrorHandler(previous);
  beforeExit = nullptr;
  previous = nullptr;
}

}  // namespace pf::sdl
