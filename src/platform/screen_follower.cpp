// Following the screen's size and safe area, once each change has settled.
#include "screen_follower.h"

#include <algorithm>

#include "engine/stage.h"
#include "system_info.h"

namespace pf {

namespace {

// Keeps the stage's content area in step with the screen. Reports of a new size or new insets are
// stored, and a size is also refitted at once so the old layout stays whole. When the timer fires,
// settled has apply build a fresh area from the stored values and calls the listeners only if that
// changed something. settleNow takes the same path without the listeners.
bool sameInsets(const Insets& a, const Insets& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

bool sameArea(const ContentArea& a, const ContentArea& b) {
  return a.pixelWidth == b.pixelWidth && a.pixelHeight == b.pixelHeight && a.scale == b.scale &&
         a.originX == b.originX && a.originY == b.originY && sameInsets(a.insets, b.insets);
}

}  // namespace

ScreenFollower::ScreenFollower(Stage& stage, Timers& timers, Device* device)
    : stage_(stage),
      timers_(timers),
      device_(device),
      pixelWidth_(stage.contentArea().pixelWidth),
      pixelHeight_(stage.contentArea().pixelHeight) {}

void ScreenFollower::resized(int pixelWidth, int pixelHeight) {
  // The floor of 1 keeps a zero or negative size from reaching refit and forScreen.
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
  const ContentArea& area = stage_.contentArea();
  if (area.pixelWidth != pixelWidth_ || area.pixelHeight != pixelHeight_)
    stage_.setContentArea(area.refit(pixelWidth_, pixelHeight_));
  settle_ = timers_.performWithDelay(kSettleMs, [this](const TimerEvent&) { settled(); });
}

void ScreenFollower::setInsets(Insets pixels) {
  // A repeated report starts no new wait. The first one always passes, even with all insets zero,
  // because insets_ is still empty.
  if (insets_ && sameInsets(*insets_, pixels)) return;
  insets_ = pixels;
  settle_ = timers_.performWithDelay(kSettleMs, [this](const TimerEvent&) { settled(); });
}

void ScreenFollower::settleNow() {
  settle_.cancel();
  apply();
}

bool ScreenFollower::apply() {
  const ContentArea& area = stage_.contentArea();
  // Built from the raw screen size, not from the refitted area, so the result does not depend on
  // the sizes passed through on the way.
  ContentArea next = ContentArea::forScreen(pixelWidth_, pixelHeight_, area.insets);
  if (insets_) next = next.withScreenInsets(*insets_);
  if (sameArea(next, area)) return false;
  stage_.setContentArea(next);
  if (device_) device_->setScreenSize(pixelWidth_, pixelHeight_);
  return true;
}

void ScreenFollower::settled() {
  if (!apply()) return;
  // A listener may remove itself or another; the ones present at the start each run once.
  const auto listeners = listeners_;
  for (const auto& [handle, listener] : listeners) {
    const bool present =
        std::any_of(listeners_.begin(), listeners_.end(),
                    [handle = handle](const auto& e) { return e.first == handle; });
    if (present) listener();
  }
}

Registration ScreenFollower::addListener(std::function<void()> listener) {
  const int handle = nextListener_++;
  listeners_.emplace_back(handle, std::move(listener));
  return Registration([this, handle] {
    // Found by handle, since positions shift as other listeners go.
    std::erase_if(listeners_, [handle](const auto& e) { return e.first == handle; });
  });
}

}  // namespace pf
