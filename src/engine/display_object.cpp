// The display tree: places, scales, opacity, listeners and ownership of children.
#include "display_object.h"

#include <algorithm>
#include <optional>

#include "stage.h"

namespace pf {

// Objects form a tree in which a group owns its children and each child points back to its parent.
// Setters that change a value call invalidate, which tells the stage and every group above;
// transforms, bounds and opacity are worked out on request from the parent chain. Removal passes
// ownership to the stage instead of destroying at once, so an object can be removed from inside
// its own listener. The stage must outlive its objects, because their destructors call it.
DisplayObject::DisplayObject(Stage& stage) : stage_(&stage) {}

DisplayObject::~DisplayObject() { stage_->notifyDestroyed(*this); }

void DisplayObject::invalidate() {
  stage_->invalidate();
  for (Group* g = parent_; g; g = g->parent_) g->noteDescendantChange();
}

void DisplayObject::setX(float v) {
  if (x_ != v) x_ = v, invalidate();
}
void DisplayObject::setY(float v) {
  if (y_ != v) y_ = v, invalidate();
}
void DisplayObject::setPosition(float x, float y) {
  setX(x);
  setY(y);
}
void DisplayObject::setXScale(float v) {
  if (xScale_ != v) xScale_ = v, invalidate();
}
void DisplayObject::setYScale(float v) {
  if (yScale_ != v) yScale_ = v, invalidate();
}
void DisplayObject::setScale(float s) {
  setXScale(s);
  setYScale(s);
}
void DisplayObject::setAlpha(float a) {
  a = std::clamp(a, 0.0f, 1.0f);
  if (alpha_ != a) alpha_ = a, invalidate();
}
void DisplayObject::setVisible(bool v) {
  if (visible_ != v) visible_ = v, invalidate();
}
void DisplayObject::setAnchor(float ax, float ay) {
  if (anchorX_ != ax || anchorY_ != ay) anchorX_ = ax, anchorY_ = ay, invalidate();
}

// The anchor is the share of the size lying left of and above the origin: width 100 with anchorX
// 0.5 spans -50 to 50.
Bounds DisplayObject::localBox() const {
  const float w = width(), h = height();
  return {-anchorX_ * w, -anchorY_ * h, (1 - anchorX_) * w, (1 - anchorY_) * h};
}

Transform DisplayObject::contentTransform() const {
  return contentTransformWithin(parent_ ? parent_->contentTransform() : Transform{});
}

Bounds emptyGroupBounds(const Transform& content) {
  const Point o = content.apply({0, 0});
  return {o.x, o.y, o.x, o.y};
}

// Two opposite corners are enough because a transform only scales and moves. A negative scale
// swaps them, which min and max put right: x from 0 to 10 at scale -1 becomes -10 to 0.
Bounds mapBounds(const Transform& t, const Bounds& b) {
  const Point a = t.apply({b.x0, b.y0}), c = t.apply({b.x1, b.y1});
  return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

Bounds DisplayObject::bounds() const {
  return boundsWithin(parent_ ? parent_->contentTransform() : Transform{});
}

Bounds DisplayObject::boundsWithin(const Transform& outer) const {
  return mapBounds(contentTransformWithin(outer), localBox());
}

// Undoes the move, then the scale. An axis scaled to zero has no inverse and gives 0 instead of
// dividing by it.
Point DisplayObject::contentToLocal(Point p) const {
  const Transform t = contentTransform();
  return {t.sx != 0 ? (p.x - t.tx) / t.sx : 0, t.sy != 0 ? (p.y - t.ty) / t.sy : 0};
}

bool DisplayObject::isEffectivelyShown() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (!o->visible_ || o->alpha_ <= 0) return false;
  return true;
}

// Opacities multiply down the tree: 0.5 inside a group at 0.5 gives 0.25, and one hidden ancestor
// makes the result 0.
float DisplayObject::effectiveAlpha() const {
  float a = 1;
  for (const DisplayObject* o = this; o; o = o->parent_) a *= o->visible_ ? o->alpha_ : 0;
  return a;
}

// Touch and tap listeners draw their handles from one counter, so a handle is unique across both
// lists and removeListener can search both.
int DisplayObject::addTouchListener(TouchListener listener) {
  touchListeners_.emplace_back(nextListener_, std::make_shared<TouchListener>(std::move(listener)));
  return nextListener_++;
}

int DisplayObject::addTapListener(TapListener listener) {
  tapListeners_.emplace_back(nextListener_, std::make_shared<TapListener>(std::move(listener)));
  return nextListener_++;
}

void DisplayObject::removeListener(int handle) {
  std::erase_if(touchListeners_, [&](auto& l) { return l.first == handle; });
  std::erase_if(tapListeners_, [&](auto& l) { return l.first == handle; });
}

void DisplayObject::removeAllListeners() {
  touchListeners_.clear();
  tapListeners_.clear();
}

// The list is copied first (the listeners themselves are shared, so their state persists): one
// may add or remove listeners, which takes effect after this dispatch, or remove the object
// itself, which stays alive until the stage collects it.
bool DisplayObject::dispatchTouch(TouchEvent event) {
  event.target = this;
  auto listeners = touchListeners_;
  // The first listener to return true ends the dispatch; those added after it are not called.
  for (auto& [handle, fn] : listeners)
    if ((*fn)(event)) return true;
  return false;
}

bool DisplayObject::dispatchTap(TapEvent event) {
  event.target = this;
  auto listeners = tapListeners_;
  for (auto& [handle, fn] : listeners)
    if ((*fn)(event)) return true;
  return false;
}

// Does nothing without a parent, so a second call is harmless.
void DisplayObject::removeSelf() {
  if (!parent_) return;
  stage_->keepUntilCollected(parent_->detach(*this));
}

void DisplayObject::toFront() {
  if (parent_) parent_->insert(*this);
}

void DisplayObject::toBack() {
  if (parent_) parent_->insert(*this, 0);
}

Group::~Group() {
  // Children go first, front to back, while this group still exists for their observers.
  while (!children_.empty()) {
    // The child leaves the list and loses its parent pointer before it is destroyed at the end of
    // this pass, so the stage's notification never meets a half-removed child.
    auto last = std::move(children_.back());
    children_.pop_back();
    last->parent_ = nullptr;
  }
}

// The caller receives ownership, and dropping the result destroys the child. Null means that the
// object is not a direct child here.
std::unique_ptr<DisplayObject> Group::detach(DisplayObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  childrenChanged();
  return owned;
}

void Group::insert(std::unique_ptr<DisplayObject> object) {
  if (!object) return;
  object->parent_ = this;
  children_.push_back(std::move(object));
  childrenChanged();
}

void Group::insert(DisplayObject& object) { insert(object, children_.size()); }

void Group::insert(DisplayObject& object, size_t index) {
  if (object.parent_ == nullptr) return;  // the root, or an object already removed
  // The walk starts at this group itself, so inserting a group into itself is refused too. A cycle
  // would make every walk up the parents endless.
  for (const DisplayObject* g = this; g; g = g->parent_)
    if (g == &object) return;  // a group cannot go inside itself
  auto owned = object.parent_->detach(object);
  owned->parent_ = this;
  ++owned->orderStamp_;
  // The index counts places after the detach, which may have shortened this very list: moving the
  // first of three children to the end asks for 3 and gets 2.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), std::move(owned));
  childrenChanged();
}

// invalidate starts at the parent, so this group has to note the change itself first.
void Group::childrenChanged() {
  noteDescendantChange();
  invalidate();
}

// The children's box in this group's own coordinates, kept in extent_ once computed. Nested groups
// that don't clip supply their own kept extent, so an unchanged branch is not walked again; a
// clipping group counts by its own bounds instead.
const Bounds& Group::childrenExtent() const {
  if (extent_) return *extent_;
  std::optional<Bounds> all;
  for (const auto& c : children_) {
    const Bounds b = c->isGroup() && !c->clipsChildren()
                         ? mapBounds(c->contentTransformWithin({}),
                                     static_cast<const Group&>(*c).childrenExtent())
                         : c->boundsWithin({});
    all = all ? all->united(b) : b;
  }
  extent_ = all ? *all : Bounds{};
  return *extent_;
}

// Each removeSelf shortens the list, which ends the loop. Unlike in the destructor, the children
// go to the stage and live until it collects them.
void Group::clear() {
  while (!children_.empty()) children_.back()->removeSelf();
}

// Hands the transform down, sparing each child a walk up to the root. An empty group yields a box
// of no size at its origin, which still widens its parent's union.
Bounds Group::boundsWithin(const Transform& outer) const {
  const Transform content = contentTransformWithin(outer);
  std::optional<Bounds> all;
  for (const auto& c : children_) {
    const Bounds b = c->boundsWithin(content);
    all = all ? all->united(b) : b;
  }
  return all ? *all : emptyGroupBounds(content);
}

}  // namespace pf
