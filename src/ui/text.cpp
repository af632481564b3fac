// Texts of the screen kit: the fonts and the doubled layout.
#include "ui/text.h"

#include "app.h"

namespace bb {

pf::Color toColor(const Rgb& rgb, float alpha) {
  return pf::Color::rgb255(rgb.r, rgb.g, rgb.b, alpha);
}

pf::TextObject* createText(const App& app, pf::Group& parent, std::string text,
                           const TextSpec& spec) {
  pf::TextStyle style;
  style.fontFile = app.font(spec.bold ? "OpenSans-Bold.ttf" : "OpenSans.ttf");
  style.fontSize = spec.size * 2;
  style.wrapWidth = spec.wrapWidth * 2;
  style.align = spec.align;
  auto* t = parent.add<pf::TextObject>(std::move(text), style);
  t->setColor(spec.color);
  t->setScale(0.5f);
  return t;
}

}  // namespace bb
