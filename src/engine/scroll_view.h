// A vertical scroll view: clips its content, drags with momentum, animated scroll-to.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "display_object.h"
#include "shapes.h"

namespace pf {

struct ScrollViewOptions {
  float width = 0, height = 0;
  float topPadding = 0, bottomPadding = 0;
  bool bounce = false;
  // Three frames of the bar (top, middle, bottom), each frameWidth x frameHeight pixels; the
  // bar is drawn at scrollBarWidth content units wide. No sheet file: no bar.
  ImageSheet scrollBar;
  float scrollBarWidth = 10;
};

// Its (x, y) is the top-left corner of the visible area. Children go into content(), whose
// y = 0 is the top of the content above the top padding.
class ScrollView : public Group {
 public:
  ScrollView(Stage& stage, ScrollViewOptions options);
  ~ScrollView() override;

  Group& content() { return *content_; }
  const ScrollViewOptions& options() const { return options_; }
  float width() const override { return options_.width; }
  float height() const override { return options_.height; }
  Bounds localBox() const override { return {0, 0, options_.width, options_.height}; }
  Bounds boundsWithin(const Transform& outer) const override;  // the visible area only
  bool clipsChildren() const override { return true; }

  // The content's offset: 0 at the top, negative when scrolled down.
  float scrollY() const;
  // Scrolls the content so that its point at y (measured from the top of the content, padding
  // included) comes to the top edge; clamped to the scroll range unless bounce is on. Over
  // timeMs milliseconds, at once for 0.
  void scrollToPosition(float y, int timeMs);
  // A mouse wheel turned by notches (positive: away from the user, towards the top): a short
  // glide by a fixed step per notch, within the scroll range; notches that arrive during the
  // glide add to its target.
  void scrollByWheel(float notches);
  // Takes over a touch that a child holds: the child gets Cancelled, the view drags from here.
  void takeFocus(const TouchEvent& event);

  // Advances momentum and animated scrolls to the clock time nowMs (the stage's
  // updateScrollViews, once per frame); true while still moving. Touches count as happening at
  // the last update; an animated scroll starts at the next one (a new view has no time yet).
  bool update(long long nowMs);
  bool isMoving() const;

  // Called whenever the content's scroll position changes, after it has: a long list builds
  // what comes into view here.
  void setScrollListener(std::function<void()> listener);

 private:
  class Impl;
  ScrollViewOptions options_;
  Group* content_ = nullptr;
  Group* bar_ = nullptr;
  std::unique_ptr<Impl> impl_;
  std::function<void()> onScroll_;
};

}  // namespace pf
