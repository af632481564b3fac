// The renderer probe's answer kept between starts, while the display and its drivers stay the
// same, so that a start need not wait for a child to load an OpenGL driver.
#pragma once

#include <optional>
#include <string>

#include "renderer_probe.h"

namespace pf::sdl {

// What the probe's answer depends on that this process can see without opening the display:
// SDL's version, the environment that SDL and the OpenGL drivers read, the display server's
// socket (a server started again makes a new one) and the GPU devices. Equal texts: the same
// display and drivers, as far as the libraries the probe loaded are unchanged too.
std::string probeSurroundings();

// The cache file in the app's cache directory.
std::string probeCacheFile(const std::string& cacheDir);

// The answer kept in file for these surroundings, while every library the probe loaded for it
// is the same file still; nothing for a missing, garbled or stale file, or other surroundings.
std::optional<AcceleratedRenderer> rememberedProbe(const std::string& file,
                                                   const std::string& surroundings);
// Keeps a made answer for these surroundings, with what its libraries are now; an answer that
// made nothing is asked again next time, and a file that cannot be written is left as it was.
void rememberProbe(const std::string& file, const std::string& surroundings,
                   const AcceleratedRenderer& answer);
// For an answer that this process found untrue.
void forgetProbe(const std::string& file);

struct Probed {
  std::optional<AcceleratedRenderer> answer;  // as probeAcceleratedRenderer gives it
  bool remembered = false;                    // read from the cache file, not asked
};
// The answer kept in the cache directory's file while it holds, else the probe's, kept there
// for the next start; without a directory (a page has none) the probe is asked every time.
Probed probeOrRemember(const std::string& cacheDir, int timeoutMs);

}  // namespace pf::sdl
