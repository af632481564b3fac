// Laid-out text rendered at a pixel scale into one surface, white, for tinting as it is drawn.
#pragma once

#include "font_cache.h"
#include "sdl_handles.h"
#include "text_lines.h"

namespace pf::sdl {

// An ARGB8888 surface with the lines aligned in the laid-out width, blended (antialiased) with
// the font opened at fontSize * pixelScale. nullptr when the font cannot be read or the text
// has nothing to show.
SurfacePtr rasteriseText(FontCache& fonts, const TextStyle& style, const TextLines& laidOut,
                         float pixelScale);

}  // namespace pf::sdl
