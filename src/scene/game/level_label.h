// The level label above the board: "#12 | 6x6".
#pragma once

#include <string>

namespace pf {
class Group;
class TextObject;
}  // namespace pf

namespace bb {

class App;

std::string levelLabelText(int pzl_id, int n);

// The label in black bold, centred at (x, y).
pf::TextObject* createLevelLabel(const App& app, pf::Group& parent, const std::string& text,
                                 float x, float y);

}  // namespace bb
