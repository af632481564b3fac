// The level label above the board: "#12 | 6x6".
#pragma once

#include <string>

#include "engine/geometry.h"

namespace pf {
class Group;
class TextObject;
}  // namespace pf

namespace bb {

class App;

std::string levelLabelText(int pzl_id, int n);

// The label in black bold, centred at place, its type `scale` times its usual size.
pf::TextObject* createLevelLabel(const App& app, pf::Group& parent, const std::string& text,
                                 pf::Point place, float scale = 1);

}  // namespace bb
