// What the harness sees of the display tree: the dump file and the objects a script can tap.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace pf {

class DisplayObject;
class Stage;

// Drawn now (itself and every ancestor visible, alpha above 0), its centre on screen and
// inside every scroll view that clips it.
bool isVisibleNow(const DisplayObject& object, const Stage& stage);

// The front-most visible object with this id; null when there is none.
DisplayObject* findVisible(Stage& stage, const std::string& id);

// {"scene", "time_ms", "epoch", "content", "objects": [{"id", "visible", "alpha", "bounds",
// "text"?}]}: the content area ({"pixels", "size", "scale", "origin", "safe"}) and every object
// with an id and every text object, back to front. An empty scene name is null.
nlohmann::json dumpStage(Stage& stage, const std::string& scene, long long timeMs, double epoch);

}  // namespace pf
