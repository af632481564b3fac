// What an accelerated renderer on this display would be, asked of a short-lived child process.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pf::sdl {

struct AcceleratedRenderer {
  bool made = false;  // false: none could be made, or the child did not answer in time
  std::string name;   // SDL's name of it: "opengl", "opengles2", ...
  std::string gl;     // its OpenGL renderer string; empty for one without OpenGL
  // The shared libraries the child loaded to make it (its display's and its driver's): the
  // answer holds while they do.
  std::vector<std::string> libraries;
};

// Makes a hidden window and an accelerated renderer in a forked child and reads back what it got,
// so that an OpenGL driver's threads and memory (llvmpipe keeps 15 threads and tens of MiB after
// its context has gone) never enter this process. Nothing when it cannot ask: SDL's video is
// already initialised here (a child would share its display connection), or there is no fork, as
// in a browser and on Windows; the caller then asks in this process.
std::optional<AcceleratedRenderer> probeAcceleratedRenderer(int timeoutMs);

}  // namespace pf::sdl
