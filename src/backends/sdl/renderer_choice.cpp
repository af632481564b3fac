// The window renderer's choice, from the renderer's own name and its OpenGL renderer string.
#include "renderer_choice.h"

#include <algorithm>
#include <cctype>

namespace pf::sdl {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without GL's headers

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

RendererChoice make(SDL_Window& window, Uint32 flags) {
  RendererChoice made;
  made.renderer.reset(SDL_CreateRenderer(&window, -1, flags));
  if (!made.renderer) return made;
  made.name = rendererName(made.renderer.get());
  made.gl = currentGlRenderer(made.name);
  return made;
}

}  // namespace

std::string rendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "";
}

// SDL's OpenGL renderers leave their context current once made.
std::string currentGlRenderer(const std::string& name) {
  if (name.rfind("opengl", 0) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
  const std::string text = lowered(glRenderer);
  for (const char* cpu : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast"})
    if (text.find(cpu) != std::string::npos) return true;
  return false;
}

RendererChoice chooseRenderer(SDL_Window& window, const std::string& choice,
                              const std::optional<AcceleratedRenderer>& probed) {
  std::string seenGl;
  const bool probedAway =
      choice == "auto" && probed && (!probed->made || isSoftwareRasteriser(probed->gl));
  if (probedAway) {
    seenGl = probed->gl;
  } else if (choice != "software") {
    RendererChoice accelerated = make(window, SDL_RENDERER_ACCELERATED);
    if (accelerated.renderer && (choice == "accelerated" || !isSoftwareRasteriser(accelerated.gl)))
      return accelerated;
    seenGl = accelerated.gl;
  }
#ifndef __EMSCRIPTEN__
  // SDL would otherwise show the window's surface through a streamed texture of an accelerated
  // renderer, which on llvmpipe costs its threads and a whole-window upload per frame; X11's own
  // (shared-memory) surface takes the changed rectangles alone. Its environment variable still
  // overrides. A page's canvas keeps the context it was given.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
  RendererChoice software = make(window, SDL_RENDERER_SOFTWARE);
  software.gl = seenGl;
  return software;
}

}  // namespace pf::sdl
