// The harness's view of the display tree: visibility as a player sees it, and the dump.
#include "dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scroll_view.h"
#include "engine/shapes.h"
#include "engine/stage.h"
#include "engine/text_field.h"

namespace pf {

namespace {

// Widened to double before rounding, so that 0.3f goes into the JSON as 0.3 and not as
// 0.30000001192092896.
double rounded(float v) { return std::round(static_cast<double>(v) * 100) / 100; }

// Null means the object is of no text type; an empty text still gives a pointer, which keeps an
// unnamed empty field in the dump. The string belongs to the object.
const std::string* ownText(const DisplayObject& object) {
  if (auto* text = dynamic_cast<const TextObject*>(&object)) return &text->text();
  if (auto* field = dynamic_cast<const TextField*>(&object)) return &field->text();
  return nullptr;
}

// A group's label: the first text inside it that is not part of another named object.
const std::string* labelText(const Group& group) {
  for (const auto& child : group.children()) {
    // A named child is skipped with everything below it, since the dump gives it an entry of its
    // own.
    if (!child->id().empty()) continue;
    if (const std::string* text = ownText(*child)) return text;
    if (child->isGroup()) {
      if (const std::string* text = labelText(static_cast<const Group&>(*child))) return text;
    }
  }
  return nullptr;
}

// Parents come before their children, and siblings in the order the group holds them.
template <class Visit>
void forEachObject(DisplayObject& object, const Visit& visit) {
  visit(object);
  if (!object.isGroup()) return;
  for (const auto& child : static_cast<Group&>(object).children()) {
    forEachObject(*child, visit);
  }
}

}  // namespace

// The centre alone decides: with its height on screen, an object from x -40 to 100 (centre 30)
// counts as visible, one from -100 to 40 (centre -30) does not.
bool isVisibleNow(const DisplayObject& object, const Stage& stage) {
  if (!object.isEffectivelyShown()) return false;
  const Point centre = object.bounds().centre();
  const ContentArea& area = stage.contentArea();
  if (!Bounds{0, 0, area.actualWidth, area.actualHeight}.contains(centre)) return false;
  // Each scroll view around the object must contain the centre, nested ones included. The walk
  // starts at the parent, so a scroll view is not tested against itself.
  for (const Group* up = object.parent(); up; up = up->parent()) {
    if (auto* view = dynamic_cast<const ScrollView*>(up); view && !view->bounds().contains(centre))
      return false;
  }
  return true;
}

DisplayObject* findVisible(Stage& stage, const std::string& id) {
  DisplayObject* found = nullptr;
  forEachObject(stage.root(), [&](DisplayObject& object) {
    // The walk goes on after a match, so among visible objects sharing an id the last one visited
    // wins.
    if (object.id() == id && isVisibleNow(object, stage)) found = &object;
  });
  return found;
}

nlohmann::json dumpStage(Stage& stage, const std::string& scene, long long timeMs, double epoch) {
  nlohmann::json objects = nlohmann::json::array();
  forEachObject(stage.root(), [&](const DisplayObject& object) {
    const std::string* text = ownText(object);
    if (object.id().empty() && !text) return;
    // Only named groups get this far without text. The label is found without regard to whether
    // the text inside is visible.
    if (!text && object.isGroup()) text = labelText(static_cast<const Group&>(object));
    const Bounds b = object.bounds();
    nlohmann::json entry = {
        {"id", object.id().empty() ? nlohmann::json(nullptr) : nlohmann::json(object.id())},
        {"visible", isVisibleNow(object, stage)},
        {"alpha", rounded(object.alpha())},
        {"bounds", {rounded(b.x0), rounded(b.y0), rounded(b.x1), rounded(b.y1)}},
    };
    // Without text the key is left out, not set to null as a missing id is.
    if (text) entry["text"] = *text;
    objects.push_back(std::move(entry));
  });
  const ContentArea& area = stage.contentArea();
  const nlohmann::json content = {{"pixels", {area.pixelWidth, area.pixelHeight}},
                                  {"size", {rounded(area.actualWidth), rounded(area.actualHeight)}},
                                  {"scale", rounded(area.scale)},
                                  {"origin", {rounded(area.originX), rounded(area.originY)}},
                                  {"safe",
                                   {rounded(area.safe.x0), rounded(area.safe.y0),
                                    rounded(area.safe.x1), rounded(area.safe.y1)}}};
  return {{"scene", scene.empty() ? nlohmann::json(nullptr) : nlohmann::json(scene)},
          {"time_ms", timeMs},
          {"epoch", epoch},
          {"content", content},
          {"objects", std::move(objects)}};
}

}  // namespace pf
