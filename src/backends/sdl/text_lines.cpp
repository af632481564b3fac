// Text layout over SDL_ttf metrics at a reference scale, or an estimate without a font.
#include "text_lines.h"

#include <algorithm>
#include <cmath>

#include "line_breaking.h"

namespace pf::sdl {

namespace {

// Pixels per content unit of the layout: fine enough that rounded glyph advances barely move a
// line break, whatever the screen scale.
constexpr float kReferenceScale = 4;
// Proportions of a typical sans-serif face, for a font file that cannot be read.
constexpr float kEstimatedAdvance = 0.55f, kEstimatedLineHeight = 1.36f;

float estimatedWidth(const std::string& s, float fontSize) {
  const auto codePoints = std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  return static_cast<float>(codePoints) * kEstimatedAdvance * fontSize;
}

}  // namespace

TextLines layOutText(FontCache& fonts, const TextStyle& style, const std::string& text) {
  const float fontSize = std::max(style.fontSize, 0.0f);
  TTF_Font* font =
      fonts.get(style.fontFile, static_cast<int>(std::lround(fontSize * kReferenceScale)));
  auto widthOf = [&](const std::string& s) {
    int w = 0, h = 0;
    if (font && TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0) return w / kReferenceScale;
    return estimatedWidth(s, fontSize);
  };
  TextLines result;
  result.lines = breakLines(text, style.wrapWidth, widthOf);
  result.lineHeight =
      font ? TTF_FontLineSkip(font) / kReferenceScale : kEstimatedLineHeight * fontSize;
  if (style.wrapWidth > 0) {
    result.width = style.wrapWidth;
  } else {
    for (const auto& line : result.lines) result.width = std::max(result.width, widthOf(line));
  }
  return result;
}

}  // namespace pf::sdl
