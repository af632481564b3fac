// Performance meter: a bar whose text the frame listener rewrites while the meter is active.
#include "mod/performance.h"

#include <cmath>
#include <cstdio>

#include "app.h"
#include "engine/shapes.h"

namespace bb {

namespace {

// Builds a bar with a text on it and rewrites the text from a frame listener. start creates the
// objects once; setActive registers or drops the listener together with continuous frames, and
// update runs only through that listener. A finished touch on the bar calls toggle, which flips
// both the updates and the visibility. destroy stops the updates before it removes the group, so
// no later frame writes to removed objects.
const char* const kPlaceholder = "00 0.00 0000";

}  // namespace

Performance::~Performance() { destroy(); }

std::string Performance::textureMegabytes(double megabytes) {
  // The small addend makes up for binary fractions: 0.29 * 100 comes out just under 29 and would
  // otherwise be cut to 28.
  const long long hundredths = static_cast<long long>(std::floor(megabytes * 100 + 1e-9));
  std::string text = std::to_string(hundredths / 100);
  const long long rest = hundredths % 100;
  if (rest != 0) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02lld", rest);
    text += '.';
    text += digits[0];
    // Drops a trailing zero: 1.5 has the rest 50 and gives "1.5", while 2.05 has the rest 05 and
    // gives "2.05".
    if (digits[1] != '0') text += digits[1];
  }
  return text;
}

const std::string& Performance::text() const {
  static const std::string none;
  return text_ ? text_->text() : none;
}

void Performance::start(std::optional<bool> visible, const PerformanceStyle& style) {
  // An existing meter ignores both arguments; a stopped one resumes its updates and keeps its
  // visibility.
  if (meter_) {
    if (!active_) setActive(true);
    return;
  }
  style_ = style;
  const bool shown = visible.value_or(true);
  pf::Group& parent = style_.parent ? *style_.parent : app_.pf.stage.root();
  meter_ = parent.add<pf::Group>();
  meter_->setAnchor(style_.anchorX, style_.anchorY);
  meter_->setPosition(style_.x, style_.y);

  const std::string font = style_.font.empty() ? app_.font("OpenSans.ttf") : style_.font;
  background_ = meter_->add<pf::RectObject>(0, 0);
  text_ = meter_->add<pf::TextObject>(kPlaceholder, pf::TextStyle{font, style_.fontSize});
  text_->setColor(style_.fontColor);
  text_->setPosition(0, style_.fontOffsetY);
  // The placeholder's width is the minimum; update only widens the bar, so it does not shrink as
  // the figures change.
  widest_ = text_->width();
  background_->setSize(widest_ + 2 * style_.paddingHorizontal,
                       text_->height() + 2 * style_.paddingVertical);
  background_->setFill(style_.bgColor);
  background_->setHitWhileHidden(true);
  background_->addTouchListener([this](const pf::TouchEvent& e) {
    if (e.phase == pf::TouchPhase::Ended) toggle();
    return true;
  });
  text_->setVisible(shown);
  background_->setVisible(shown);
  setActive(shown);
}

void Performance::stop() {
  if (active_) setActive(false);
}

void Performance::destroy() {
  stop();
  if (meter_) meter_->removeSelf();
  // Clearing the pointers keeps the destructor from removing the group twice and lets a later
  // start build a new meter.
  meter_ = nullptr;
  text_ = nullptr;
  background_ = nullptr;
}

void Performance::setActive(bool on) {
  active_ = on;
  app_.pf.setContinuousFrames(on);
  // The active() check keeps a repeated setActive(true) from registering the listener anew.
  if (on && !frameListener_.active())
    frameListener_ = app_.pf.addFrameListener([this](long long now) { update(now); });
  else if (!on)
    frameListener_.reset();
}

void Performance::update(long long nowMs) {
  // The frame rate of the last frame alone; two steps at one clock time count as 1 ms apart.
  const long long frameMs = std::max(1LL, nowMs - previousMs_);
  char heap[64];
  std::snprintf(heap, sizeof heap, "%.2f KB", app_.pf.device().heapMemoryKb());
  // Whole-number division: a frame of 16 ms shows 62, one longer than a second shows 0.
  text_->setText(std::to_string(1000 / frameMs) + " " +
                 textureMegabytes(app_.pf.device().textureMemoryMb()) + "MB " + heap);
  if (text_->width() > widest_) {
    widest_ = text_->width();
    background_->setSize(widest_ + 2 * style_.paddingHorizontal, background_->height());
  }
  previousMs_ = nowMs;
}

void Performance::toggle() {
  setActive(!active_);
  const bool shown = !text_->isVisible();
  text_->setVisible(shown);
  background_->setVisible(shown);
}

}  // namespace bb
