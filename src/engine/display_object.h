// The display tree: objects with a place, scale, opacity and visibility, nested in groups.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "events.h"
#include "geometry.h"

namespace pf {

class Group;
class Stage;

// A local-to-content mapping: content = offset + scale * local.
struct Transform {
  float tx = 0, ty = 0, sx = 1, sy = 1;
  Point apply(Point p) const { return {tx + sx * p.x, ty + sy * p.y}; }
  Transform then(float x, float y, float xs, float ys) const {
    return {tx + sx * x, ty + sy * y, sx * xs, sy * ys};
  }
};

// The bounds of a group without children: a point at its origin.
Bounds emptyGroupBounds(const Transform& content);
// A box in local coordinates mapped by t.
Bounds mapBounds(const Transform& t, const Bounds& local);

// Every object lives in a group and is owned by it; the stage's root group owns the tree.
// Setters mark the stage as changed, so that a frame is drawn only when something changed.
class DisplayObject {
 public:
  using TouchListener = std::function<bool(const TouchEvent&)>;
  using TapListener = std::function<bool(const TapEvent&)>;

  explicit DisplayObject(Stage& stage);
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  Stage& stage() const { return *stage_; }
  Group* parent() const { return parent_; }

  // The name that the harness dumps and taps by; empty for none.
  const std::string& id() const { return id_; }
  void setId(std::string id) { id_ = std::move(id); }

  float x() const { return x_; }
  float y() const { return y_; }
  void setX(float v);
  void setY(float v);
  void setPosition(float x, float y);
  float xScale() const { return xScale_; }
  float yScale() const { return yScale_; }
  void setXScale(float v);
  void setYScale(float v);
  void setScale(float s);
  float alpha() const { return alpha_; }
  void setAlpha(float a);  // clamped to 0..1
  bool isVisible() const { return visible_; }
  void setVisible(bool v);
  // Hidden objects take no touches, unless marked to be hit while hidden.
  bool hitWhileHidden() const { return hitWhileHidden_; }
  void setHitWhileHidden(bool v) { hitWhileHidden_ = v; }

  // Where the object's own box sits relative to (x, y): 0 left/top, 0.5 centre, 1 right/bottom.
  // Groups ignore it: their origin is their (x, y).
  float anchorX() const { return anchorX_; }
  float anchorY() const { return anchorY_; }
  void setAnchor(float ax, float ay);

  // The unscaled size of the object's own box; a group has none of its own.
  virtual float width() const { return 0; }
  virtual float height() const { return 0; }
  // The own box in local coordinates (before this object's scale), after the anchor.
  virtual Bounds localBox() const;

  // Content coordinates of this object's origin frame, and its box there; a group's bounds
  // enclose its visible and invisible descendants alike.
  Transform contentTransform() const;
  Bounds bounds() const;
  // The bounds when the parent's content transform is outer: a walk over a tree passes it down
  // instead of climbing to the root for every object.
  virtual Bounds boundsWithin(const Transform& outer) const;
  Transform contentTransformWithin(const Transform& outer) const {
    return outer.then(x_, y_, xScale_, yScale_);
  }
  Point contentToLocal(Point content) const;

  // Drawn now: itself and every ancestor visible with alpha above 0.
  bool isEffectivelyShown() const;
  // Opacity after multiplying every ancestor's.
  float effectiveAlpha() const;

  int addTouchListener(TouchListener listener);
  int addTapListener(TapListener listener);
  void removeListener(int handle);
  void removeAllListeners();
  bool hasTouchListeners() const { return !touchListeners_.empty(); }
  bool hasTapListeners() const { return !tapListeners_.empty(); }
  // Calls the listeners in the order added; true when one answered handled.
  bool dispatchTouch(TouchEvent event);
  bool dispatchTap(TapEvent event);

  // Detaches the object from its group; it is destroyed once the current handler has returned.
  void removeSelf();
  void toFront();
  void toBack();

  // Changes whenever the object is moved among its group's children (drawn above or below
  // others), which changes its pixels without changing anything else of it.
  unsigned orderStamp() const { return orderStamp_; }

  virtual bool isGroup() const { return false; }
  // Children are drawn and hit only inside bounds() (a scroll view's visible area).
  virtual bool clipsChildren() const { return false; }

 protected:
  void invalidate();

 private:
  friend class Group;
  Stage* stage_;
  Group* parent_ = nullptr;
  std::string id_;
  float x_ = 0, y_ = 0, xScale_ = 1, yScale_ = 1, alpha_ = 1;
  float anchorX_ = 0.5f, anchorY_ = 0.5f;
  bool visible_ = true;
  bool hitWhileHidden_ = false;
  unsigned orderStamp_ = 0;
  int nextListener_ = 1;
  // Shared so that a dispatch can hold the listeners it calls while they add or remove others.
  std::vector<std::pair<int, std::shared_ptr<TouchListener>>> touchListeners_;
  std::vector<std::pair<int, std::shared_ptr<TapListener>>> tapListeners_;
};

class Group : public DisplayObject {
 public:
  explicit Group(Stage& stage) : DisplayObject(stage) {}
  ~Group() override;

  // Creates a child at the top of this group and gives a pointer that stays valid while the
  // child is in the tree.
  template <class T, class... Args>
  T* add(Args&&... args) {
    auto child = std::make_unique<T>(stage(), std::forward<Args>(args)...);
    T* raw = child.get();
    insert(std::move(child));
    return raw;
  }
  // Moves an object of the tree into this group, on top (or at position index).
  void insert(DisplayObject& object);
  void insert(DisplayObject& object, size_t index);
  void insert(std::unique_ptr<DisplayObject> object);

  size_t numChildren() const { return children_.size(); }
  DisplayObject& child(size_t i) const { return *children_[i]; }
  const std::vector<std::unique_ptr<DisplayObject>>& children() const { return children_; }
  // Removes and destroys every child (deferred like removeSelf).
  void clear();

  Bounds boundsWithin(const Transform& outer) const override;
  bool isGroup() const override { return true; }
  // What its children cover in the group's own frame (a clipping child its own box), kept
  // until something inside changes, so that a walk can pass over a subtree that lies away
  // from where it looks without visiting it. The boxes of bounds() up to rounding, since it
  // maps them once rather than composing each level's transform: a hit test leaves a margin.
  const Bounds& childrenExtent() const;

 private:
  friend class DisplayObject;
  // A child came or went: this group's bounds and its ancestors' may change.
  void childrenChanged();
  // Something inside was added, removed or changed (a change to the group's own place or look
  // is none): what its children cover is measured again when next asked.
  void noteDescendantChange() { extent_.reset(); }
  std::unique_ptr<DisplayObject> detach(DisplayObject& child);
  std::vector<std::unique_ptr<DisplayObject>> children_;
  mutable std::optional<Bounds> extent_;  // none: to be measured again
};

}  // namespace pf
