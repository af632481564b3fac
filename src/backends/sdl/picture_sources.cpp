// Decoding pictures into the renderer's texture format and resampling them to a drawn size.
#include "picture_sources.h"

#include <SDL_image.h>

namespace pf::sdl {

namespace {

// True for a palette of mixed or partial alpha. Alphas 255 and 0 clear both flags and give true;
// all 255 or all 0 leaves one flag set and gives false, as does an empty palette.
bool paletteHasAlpha(const SDL_Palette& palette) {
  bool opaque = true, transparent = true;
  for (int i = 0; i < palette.ncolors; ++i) {
    opaque = opaque && palette.colors[i].a == SDL_ALPHA_OPAQUE;
    transparent = transparent && palette.colors[i].a == SDL_ALPHA_TRANSPARENT;
  }
  return !opaque && !transparent;
}

size_t bytesOf(const SDL_Surface& s) { return static_cast<size_t>(s.pitch) * s.h; }

}  // namespace

// The same choice as SDL_CreateTextureFromSurface: the surface's own format when the renderer
// takes it, else the renderer's first format with alpha exactly when the surface needs it.
Uint32 textureFormatFor(const SDL_RendererInfo& renderer, const SDL_Surface& surface) {
  const SDL_PixelFormat& fmt = *surface.format;
  const bool colorKey = SDL_HasColorKey(const_cast<SDL_Surface*>(&surface)) == SDL_TRUE;
  const bool needAlpha = fmt.Amask || colorKey || (fmt.palette && paletteHasAlpha(*fmt.palette));
  const auto offers = [&](Uint32 f) {
    for (Uint32 i = 0; i < renderer.num_texture_formats; ++i)
      if (renderer.texture_formats[i] == f) return true;
    return false;
  };
  // A colour key needs an alpha channel to end up in, so the surface's own format will not do even
  // if offered. These two formats have a twin with alpha in the same channel order; others go on
  // to the search below.
  if (!fmt.Amask && colorKey) {
    if (fmt.format == SDL_PIXELFORMAT_RGB888 && offers(SDL_PIXELFORMAT_ARGB8888))
      return SDL_PIXELFORMAT_ARGB8888;
    if (fmt.format == SDL_PIXELFORMAT_BGR888 && offers(SDL_PIXELFORMAT_ABGR8888))
      return SDL_PIXELFORMAT_ABGR8888;
  } else if (offers(fmt.format)) {
    return fmt.format;
  }
  // FourCC formats are passed over, being mostly YUV layouts rather than packed RGB.
  for (Uint32 i = 0; i < renderer.num_texture_formats; ++i) {
    const Uint32 f = renderer.texture_formats[i];
    if (!SDL_ISPIXELFORMAT_FOURCC(f) && SDL_ISPIXELFORMAT_ALPHA(f) == needAlpha) return f;
  }
  return renderer.num_texture_formats > 0 ? renderer.texture_formats[0]
                                          : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

SurfacePtr resample(SDL_Surface& source, const SDL_Rect& from, int w, int h, bool resampleAlways) {
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 0, source.format->format));
  if (!out) return nullptr;
  if (from.w == w && from.h == h && !resampleAlways) {
    SDL_Rect part = from;
    // Without this a picture with alpha would be blended onto the empty surface instead of having
    // its pixels copied as they are. The mode stays set on source afterwards.
    SDL_SetSurfaceBlendMode(&source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(&source, &part, out.get(), nullptr);
    return out;
  }
  if (SDL_SoftStretchLinear(&source, &from, out.get(), nullptr) != 0) return nullptr;
  return out;
}

SDL_Surface* PictureSources::get(const std::string& file) {
  for (auto it = decoded_.begin(); it != decoded_.end(); ++it) {
    if (it->first != file) continue;
    // Splicing relinks the node without moving the surface, so the order changes at no copying
    // cost.
    decoded_.splice(decoded_.begin(), decoded_, it);
    return decoded_.front().second.get();
  }
  SurfacePtr loaded(IMG_Load(file.c_str()));
  if (!loaded) {
    // The 0 x 0 entry lets size answer for this file without trying to load it again.
    sizes_[file] = {0, 0};
    return nullptr;
  }
  Uint32 format = textureFormatFor(renderer_, *loaded);
  // The stretch works on four bytes a pixel only.
  if (SDL_BYTESPERPIXEL(format) != 4 || format == SDL_PIXELFORMAT_ARGB2101010)
    format = SDL_PIXELFORMAT_ARGB8888;
  // When the format already fits, ownership passes straight to converted; otherwise loaded still
  // frees the first surface on return.
  SurfacePtr converted(loaded->format->format == format
                           ? loaded.release()
                           : SDL_ConvertSurfaceFormat(loaded.get(), format, 0));
  if (!converted) return nullptr;
  // This entry outlives the pixels: after trim has dropped the picture, size still answers without
  // decoding.
  sizes_[file] = {converted->w, converted->h};
  bytes_ += bytesOf(*converted);
  decoded_.emplace_front(file, std::move(converted));
  return decoded_.front().second.get();
}

SDL_Point PictureSources::size(const std::string& file) {
  auto it = sizes_.find(file);
  if (it != sizes_.end()) return it->second;
  SDL_Surface* s = get(file);
  return s ? SDL_Point{s->w, s->h} : SDL_Point{0, 0};
}

void PictureSources::forgetMissing(const std::string& file) {
  auto it = sizes_.find(file);
  if (it != sizes_.end() && it->second.x == 0 && it->second.y == 0) sizes_.erase(it);
}

// get adds to bytes_ without evicting, so the total can exceed keptBytes_ until this runs. With
// keptBytes_ at 4000, a picture of 1200 bytes goes at once, while those of up to 1000 go from the
// back of the list until the rest fit.
void PictureSources::trim() {
  // A large picture would push out many small ones that are resampled more often.
  std::erase_if(decoded_, [&](const auto& d) {
    const size_t b = bytesOf(*d.second);
    if (b <= keptBytes_ / 4) return false;
    bytes_ -= b;
    return true;
  });
  while (bytes_ > keptBytes_ && !decoded_.empty()) {
    bytes_ -= bytesOf(*decoded_.back().second);
    decoded_.pop_back();
  }
}

}  // namespace pf::sdl
