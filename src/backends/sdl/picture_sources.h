// Pictures decoded once in the renderer's texture format, and their copies at the pixel size
// they are drawn at.
#pragma once

#include <list>
#include <string>
#include <unordered_map>

#include "sdl_handles.h"

namespace pf::sdl {

// The texture format SDL itself would give a texture made from this surface on this renderer,
// so that a copy resampled here holds the very pixels the renderer would have sampled.
Uint32 textureFormatFor(const SDL_RendererInfo& renderer, const SDL_Surface& surface);

// The part from of source at w x h pixels, sampled as the renderer samples a stretched copy
// (bilinear, which at exactly half size averages each 2 x 2 block). At its own size the part
// is copied, unless resampleAlways (a clipped stretch resamples even then).
SurfacePtr resample(SDL_Surface& source, const SDL_Rect& from, int w, int h,
                    bool resampleAlways = false);

// The decoded pictures: the small ones stay for their next size (a partly hidden picture in a
// scroll view is resampled as it moves), large ones are decoded again when a new size is
// needed, which happens only when the screen changes size.
class PictureSources {
 public:
  PictureSources(const SDL_RendererInfo& renderer, size_t keptBytes)
      : renderer_(renderer), keptBytes_(keptBytes) {}

  // The decoded picture, null when the file cannot be read. Valid until the next call.
  SDL_Surface* get(const std::string& file);
  // Its size in pixels once decoded; 0 x 0 when unknown or unreadable.
  SDL_Point size(const std::string& file);
  // Forgets that the file could not be read, so that the next get reads it again.
  void forgetMissing(const std::string& file);
  // Lets go of the large pictures, and of small ones beyond the kept bytes, the least recently
  // used first.
  void trim();

 private:
  SDL_RendererInfo renderer_;
  size_t keptBytes_;
  size_t bytes_ = 0;
  std::list<std::pair<std::string, SurfacePtr>> decoded_;  // most recently used first
  std::unordered_map<std::string, SDL_Point> sizes_;
};

}  // namespace pf::sdl
