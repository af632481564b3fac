// Rendering lines of text with SDL_ttf and stacking them into one surface.
#include "text_raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pf::sdl {

namespace {

// Glyphs are white, so where lines overlap the stronger coverage wins.
void stackLine(SDL_Surface& target, const SDL_Surface& line, int left, int top) {
  for (int y = 0; y < line.h; ++y) {
    const int ty = top + y;
    // Rows and columns outside the target are skipped, so a line taller than the room left is cut,
    // not written past the buffer.
    if (ty < 0 || ty >= target.h) continue;
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(line.pixels) +
                                                        static_cast<ptrdiff_t>(y) * line.pitch);
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) +
                                            static_cast<ptrdiff_t>(ty) * target.pitch);
    for (int x = 0; x < line.w; ++x) {
      const int tx = left + x;
      if (tx < 0 || tx >= target.w) continue;
      // Coverage 0x40 over 0x90 keeps 0x90, and the colour stays white even at zero alpha.
      const uint32_t alpha = std::max(src[x] >> 24, dst[tx] >> 24);
      dst[tx] = alpha << 24 | 0xFFFFFF;
    }
  }
}

}  // namespace

SurfacePtr rasteriseText(FontCache& fonts, const TextStyle& style, const TextLines& laidOut,
                         float pixelScale) {
  TTF_Font* font =
      fonts.get(style.fontFile, static_cast<int>(std::lround(style.fontSize * pixelScale)));
  if (!font) return nullptr;
  std::vector<SurfacePtr> lines;
  int widest = 0;
  for (const auto& text : laidOut.lines) {
    SurfacePtr line;
    if (!text.empty()) {
      SurfacePtr rendered(
          TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
      // stackLine reads each pixel as 32 bits with alpha in the top byte, so both surfaces must be
      // ARGB8888.
      if (rendered)
        line.reset(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (line) widest = std::max(widest, line->w);
    // A blank or failed line still takes a null slot, so that the index stays its row number.
    lines.push_back(std::move(line));
  }
  if (widest == 0) return nullptr;
  const int lineSkip = TTF_FontLineSkip(font);
  // Lines were broken at layout's reference scale, so one may render wider here; taking the larger
  // width keeps spare from going negative.
  const int width = std::max(widest, static_cast<int>(std::lround(laidOut.width * pixelScale)));
  // The last line needs its full height, not a skip: three lines with skip 20 and height 24 take 2
  // * 20 + 24 = 64.
  const int height = lineSkip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  SDL_FillRect(surface.get(), nullptr, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i]) continue;
    // With width 200 and a line of 150, spare is 50: left starts at 0, right at 50, centred at 25.
    const int spare = width - lines[i]->w;
    const int left = style.align == TextAlign::Left    ? 0
                     : style.align == TextAlign::Right ? spare
                                                       : spare / 2;
    stackLine(*surface, *lines[i], left, static_cast<int>(i) * lineSkip);
  }
  return surface;
}

}  // namespace pf::sdl
