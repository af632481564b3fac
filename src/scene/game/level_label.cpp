// The level label above the board.
#include "scene/game/level_label.h"

#include "ui/text.h"

namespace bb {

// Makes the label's text from the puzzle's id and side, so id 7 with n 10 gives "#7 | 10x10", and
// sets it in type that grows with the layout.
std::string levelLabelText(int pzl_id, int n) {
  const std::string side = std::to_string(n);
  return "#" + std::to_string(pzl_id) + " | " + side + "x" + side;
}

pf::TextObject* createLevelLabel(const App& app, pf::Group& parent, const std::string& text,
                                 pf::Point place, float scale) {
  TextSpec spec;
  // Landscape's scale of 1.4 gives 30.8.
  spec.size = 22 * scale;
  spec.bold = true;
  pf::TextObject* label = createText(app, parent, text, spec);
  label->setId("level_label");
  label->setPosition(place.x, place.y);
  return label;
}

}  // namespace bb
