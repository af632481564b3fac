// Owning handles for SDL objects: unique_ptr with the matching destroy function.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace pf::sdl {

// The destroy function is part of the pointer's type, so a handle stores no function pointer and
// needs no deleter when made. SDL_DestroyRenderer also frees the renderer's textures, so texture
// handles must go before their renderer's.
template <class T, void (*Destroy)(T*)>
struct Deleter {
  void operator()(T* p) const {
    if (p) Destroy(p);
  }
};

using WindowPtr = std::unique_ptr<SDL_Window, Deleter<SDL_Window, SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Deleter<SDL_Renderer, SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, Deleter<SDL_Texture, SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Deleter<SDL_Surface, SDL_FreeSurface>>;
using FontPtr = std::unique_ptr<TTF_Font, Deleter<TTF_Font, TTF_CloseFont>>;

}  // namespace pf::sdl
