// The root of the display tree and the touch routing over it.
#include "stage.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "scroll_view.h"
#include "text_field.h"

namespace pf {

namespace {
// How far a touch may travel between beginning and ending and still be a tap.
constexpr float kTapSlop = 10;
}  // namespace

// The objects that a dispatch is about to call, registered with the stage so that an object
// leaving the tree meanwhile is skipped; unregistered however the dispatch ends.
class Stage::DispatchList {
 public:
  DispatchList(Stage& stage, std::vector<DisplayObject*> objects)
      : stage_(stage), objects_(std::move(objects)) {
    stage_.dispatching_.push_back(&objects_);
  }
  ~DispatchList() { std::erase(stage_.dispatching_, &objects_); }
  DispatchList(const DispatchList&) = delete;
  DispatchList& operator=(const DispatchList&) = delete;

  // Calls fn with each object still in the tree until it answers true.
  template <class Fn>
  void untilHandled(Fn fn) {
    for (size_t i = 0; i < objects_.size(); ++i)
      if (objects_[i] && fn(*objects_[i])) return;
  }
  DisplayObject* at(size_t i) const { return objects_[i]; }

 private:
  Stage& stage_;
  std::vector<DisplayObject*> objects_;
};

Stage::Stage(TextLayout& textLayout, ContentArea area)
    : textLayout_(textLayout), area_(area), root_(std::make_unique<Group>(*this)) {}

// The tree goes first, while everything its objects notify on their way out still exists.
Stage::~Stage() {
  root_.reset();
  garbage_.clear();
}

void Stage::setContentArea(ContentArea area) {
  area_ = area;
  invalidate();
}

void Stage::dispatchTouch(TouchPhase phase, Point p, int touchId) {
  if (phase == TouchPhase::Began) touches_[touchId] = TouchState{nullptr, p, p, hitTest(p)};
  auto it = touches_.find(touchId);
  const Point start = it != touches_.end() ? it->second.start : p;
  if (it != touches_.end()) it->second.last = p;

  const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  // The touch is over once this returns, even when a listener throws.
  struct EndOfTouch {
    Stage& stage;
    int touchId;
    bool ending;
    ~EndOfTouch() {
      if (ending) stage.touches_.erase(touchId);
    }
  } endOfTouch{*this, touchId, ending};

  const TouchEvent event{phase, p.x, p.y, start.x, start.y, touchId, nullptr};
  if (DisplayObject* focused = focus(touchId)) {
    focused->dispatchTouch(event);
  } else {
    DispatchList hits(*this, hitTest(p));
    hits.untilHandled([&](DisplayObject& o) { return o.dispatchTouch(event); });
  }

  if (phase != TouchPhase::Ended) return;
  it = touches_.find(touchId);
  if (it == touches_.end()) return;
  if (std::hypot(p.x - start.x, p.y - start.y) <= kTapSlop)
    dispatchTap(it->second.tapCandidates, p);
}

void Stage::dispatchTap(const std::vector<DisplayObject*>& began, Point p) {
  std::vector<DisplayObject*> both;
  for (DisplayObject* o : hitTest(p))
    if (o->hasTapListeners() && std::find(began.begin(), began.end(), o) != began.end())
      both.push_back(o);
  const TapEvent tap{p.x, p.y, 1, nullptr};
  DispatchList targets(*this, std::move(both));
  targets.untilHandled([&](DisplayObject& o) { return o.dispatchTap(tap); });
}

bool Stage::dispatchWheel(Point p, float notches) {
  const std::vector<DisplayObject*> hits = hitTest(p);
  if (hits.empty()) return false;
  for (DisplayObject* o = hits.front(); o; o = o->parent()) {
    if (auto* view = dynamic_cast<ScrollView*>(o)) {
      view->scrollByWheel(notches);
      return true;
    }
  }
  return false;
}

void Stage::setFocus(DisplayObject* object, int touchId) {
  if (object) {
    touches_[touchId].focus = object;
  } else if (auto it = touches_.find(touchId); it != touches_.end()) {
    it->second.focus = nullptr;
  }
}

DisplayObject* Stage::focus(int touchId) const {
  auto it = touches_.find(touchId);
  return it != touches_.end() ? it->second.focus : nullptr;
}

// The new owner takes the focus only after the old holder's cancel, which commonly releases
// the focus it held; it does not take it when the cancel removed it from the tree.
void Stage::handOver(int touchId, DisplayObject& newOwner) {
  auto it = touches_.find(touchId);
  if (it == touches_.end()) return;
  TouchState& touch = it->second;
  touch.tapCandidates.clear();
  DisplayObject* old = std::exchange(touch.focus, nullptr);
  const TouchEvent cancel{TouchPhase::Cancelled, touch.last.x, touch.last.y, touch.start.x,
                          touch.start.y,         touchId,      nullptr};
  DispatchList owner(*this, {&newOwner});
  if (old && old != &newOwner) old->dispatchTouch(cancel);
  if (DisplayObject* o = owner.at(0)) touches_[touchId].focus = o;
}

std::vector<DisplayObject*> Stage::hitTest(Point p) const {
  std::vector<DisplayObject*> hits;
  if (root_) collectHits(*root_, Transform{}, p, true, hits);
  return hits;
}

// One walk over the tree that gives each object's bounds to its parent, so that a hit test costs
// the tree's size once. A group's bounds enclose its children's, so whatever a child collected
// lies inside them; a clipping group's are its visible area, checked before its children.
// Hidden subtrees are still searched for objects that are hit while hidden.
Bounds Stage::collectHits(DisplayObject& object, const Transform& outer, Point p, bool parentShown,
                          std::vector<DisplayObject*>& hits) const {
  const bool shown = parentShown && object.isVisible() && object.alpha() > 0;
  const auto collectSelf = [&](const Bounds& b) {
    if (b.contains(p) && (shown || object.hitWhileHidden())) hits.push_back(&object);
    return b;
  };
  if (!object.isGroup()) return collectSelf(object.boundsWithin(outer));
  const auto& children = static_cast<const Group&>(object).children();
  const Transform content = object.contentTransformWithin(outer);
  if (object.clipsChildren()) {
    const Bounds visible = object.boundsWithin(outer);
    if (!visible.contains(p)) return visible;
    for (auto c = children.rbegin(); c != children.rend(); ++c)
      collectHits(**c, content, p, shown, hits);
    return collectSelf(visible);
  }
  // A group that keeps what its children cover and lies away from p holds no hit: its
  // subtree is passed over (a long list's tiles but those under p). One unit of margin covers
  // the kept measure's rounding.
  const Bounds kept = mapBounds(content, static_cast<const Group&>(object).childrenExtent());
  if (!children.empty() && !kept.grown(1).contains(p)) return kept;
  std::optional<Bounds> all;
  for (auto c = children.rbegin(); c != children.rend(); ++c) {
    const Bounds b = collectHits(**c, content, p, shown, hits);
    all = all ? all->united(b) : b;
  }
  return collectSelf(all ? *all : emptyGroupBounds(content));
}

void Stage::setFocusedTextField(TextField* field) {
  if (focusedField_ == field) return;
  focusedField_ = field;
  invalidate();
}

void Stage::keepUntilCollected(std::unique_ptr<DisplayObject> object) {
  if (!object) return;
  const auto forgetTree = [this](const DisplayObject& o, const auto& self) -> void {
    forget(o);
    if (o.isGroup())
      for (const auto& c : static_cast<const Group&>(o).children()) self(*c, self);
  };
  forgetTree(*object, forgetTree);
  garbage_.push_back(std::move(object));
  invalidate();
}

void Stage::collectGarbage() {
  while (!garbage_.empty()) {
    auto batch = std::move(garbage_);
    garbage_.clear();
    batch.clear();
  }
}

int Stage::addDestroyObserver(std::function<void(DisplayObject&)> observer) {
  destroyObservers_.emplace_back(
      nextObserver_, std::make_shared<std::function<void(DisplayObject&)>>(std::move(observer)));
  return nextObserver_++;
}

void Stage::removeDestroyObserver(int handle) {
  std::erase_if(destroyObservers_, [&](const auto& o) { return o.first == handle; });
}

// An observer removed by another one is not called: its owner may be gone.
void Stage::notifyDestroyed(DisplayObject& object) {
  forget(object);
  const auto observers = destroyObservers_;
  for (const auto& observer : observers) {
    const bool registered = std::any_of(destroyObservers_.begin(), destroyObservers_.end(),
                                        [&](const auto& o) { return o.first == observer.first; });
    if (registered) (*observer.second)(object);
  }
}

void Stage::forget(const DisplayObject& object) {
  for (auto& [id, touch] : touches_) {
    if (touch.focus == &object) touch.focus = nullptr;
    std::erase(touch.tapCandidates, &object);
  }
  for (auto* list : dispatching_)
    for (auto*& o : *list)
      if (o == &object) o = nullptr;
  if (focusedField_ && static_cast<const DisplayObject*>(focusedField_) == &object)
    focusedField_ = nullptr;
}

void Stage::addScrollView(ScrollView& view) { scrollViews_.push_back(&view); }

void Stage::removeScrollView(ScrollView& view) { std::erase(scrollViews_, &view); }

void Stage::removeTextField(TextField& field) { std::erase(textFields_, &field); }

bool Stage::updateScrollViews(long long nowMs) {
  bool moving = false;
  for (ScrollView* view : std::vector<ScrollView*>(scrollViews_)) moving |= view->update(nowMs);
  return moving;
}

bool Stage::scrollViewsMoving() const {
  return std::any_of(scrollViews_.begin(), scrollViews_.end(),
                     [](const ScrollView* v) { return v->isMoving(); });
}

}  // namespace pf
