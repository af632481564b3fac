// The level label above the board.
#include "scene/game/level_label.h"

#include "ui/text.h"

namespace bb {

std::string levelLabelText(int pzl_id, int n) {
  const std::string side = std::to_string(n);
  return "#" + std::to_string(pzl_id) + " | " + side + "x" + side;
}

pf::TextObject* createLevelLabel(const App& app, pf::Group& parent, const std::string& text,
                                 float x, float y) {
  TextSpec spec;
  spec.size = 22;
  spec.bold = true;
  pf::TextObject* label = createText(app, parent, text, spec);
  label->setId("level_label");
  label->setPosition(x, y);
  return label;
}

}  // namespace bb
