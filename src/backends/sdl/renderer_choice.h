// Which of SDL's renderers a window gets: accelerated where there is a GPU, SDL's software
// renderer where the only OpenGL rasterises on the CPU.
#pragma once

#include <optional>
#include <string>

#include "renderer_probe.h"
#include "sdl_handles.h"

namespace pf::sdl {

// True for the OpenGL renderer strings of CPU rasterisers (Mesa's llvmpipe and softpipe, its
// old swrast, SwiftShader): SDL's own software renderer draws our frames for a third of their
// CPU and without their threads.
bool isSoftwareRasteriser(const std::string& glRenderer);

// SDL's name of a renderer: "opengl", "opengles2", "software", ...
std::string rendererName(SDL_Renderer* renderer);
// The OpenGL renderer string of the context an OpenGL renderer named name has just made current;
// empty for any other renderer.
std::string currentGlRenderer(const std::string& name);

struct RendererChoice {
  RendererPtr renderer;  // none when no renderer could be made
  std::string name;      // SDL's name of it: "opengl", "opengles2", "software", ...
  // The OpenGL renderer string seen while choosing: the chosen one's, or the one turned down for
  // the software renderer; empty when no OpenGL renderer was tried.
  std::string gl;
};

// choice: "auto", "accelerated" or "software" (see Options::renderer). For "auto", probed tells
// what an accelerated renderer would be, so that one on a CPU rasteriser is never made here;
// without it one is made and looked at. The software renderer draws into the window's own
// surface, never through a texture of an accelerated renderer.
RendererChoice chooseRenderer(SDL_Window& window, const std::string& choice,
                              const std::optional<AcceleratedRenderer>& probed = std::nullopt);

}  // namespace pf::sdl
