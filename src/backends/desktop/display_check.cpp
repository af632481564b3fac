// Whether the desktop has a display to open the window on, asked before anything is written.
#include <SDL.h>

#include <string>

#include "backends/window_run.h"

namespace pf {

namespace {

bool drawsNowhere(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

// Whether SDL_VIDEODRIVER (a comma-separated list) names the driver SDL took.
bool askedFor(const std::string& driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!asked) return false;
  const std::string list = std::string(",") + asked + ",";
  return list.find("," + driver + ",") != std::string::npos;
}

}  // namespace

// Video is started and stopped again: the renderer's probe must run before this process holds
// a display connection, and SDL fails here, with a reason, where opening the window would abort.
std::string displayProblem() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return std::string("no display was found (") + SDL_GetError() +
           "); run with --headless to play without a window";
  const char* name = SDL_GetCurrentVideoDriver();
  const std::string driver = name ? name : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (drawsNowhere(driver) && !askedFor(driver))
    return "no display was found; run with --headless to play without a window";
  return {};
}

}  // namespace pf
