// A text laid out into lines in content units: what measuring and drawing a text agree on.
#pragma once

#include <string>
#include <vector>

#include "engine/text_layout.h"
#include "font_cache.h"

namespace pf::sdl {

struct TextLines {
  std::vector<std::string> lines;  // at least one
  float width = 0;                 // the wrap width when wrapping, else the widest line
  float lineHeight = 0;
  float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// Lays out at a fixed pixels-per-unit reference, so that the lines do not depend on the screen
// the text is later drawn on. A font that cannot be read is measured by an estimate.
TextLines layOutText(FontCache& fonts, const TextStyle& style, const std::string& text);

}  // namespace pf::sdl
