// Texts of the screen kit: laid out at twice their shown size and shown at half scale.
#pragma once

#include <string>

#include "engine/shapes.h"
#include "mod/vars.h"

namespace bb {

class App;

// A palette entry as the display objects apply it.
pf::Color toColor(const Rgb& rgb, float alpha = 1);

struct TextSpec {
  float size = 18;  // shown font size
  bool bold = false;
  pf::Color color{0, 0, 0, 1};
  float wrapWidth = 0;  // shown width; 0: no wrapping
  pf::TextAlign align = pf::TextAlign::Center;
};

// A text object in the game's fonts, crisp at the screen's pixel scale: its layout uses twice
// the shown size and wrap width, and the object is shown at scale 0.5. Its anchor is the centre.
pf::TextObject* createText(const App& app, pf::Group& parent, std::string text,
                           const TextSpec& spec);

// The shown size of a text made by createText.
inline float shownWidth(const pf::TextObject& t) { return t.width() * t.xScale(); }
inline float shownHeight(const pf::TextObject& t) { return t.height() * t.yScale(); }

}  // namespace bb
