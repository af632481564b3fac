// A vertical scroll view: drag with momentum, clamp or bounce at the ends, animated scroll-to.
#include "scroll_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "stage.h"

namespace pf {

namespace {
constexpr float kFlingTauMs = 325;     // time constant of a fling's exponential slow-down
constexpr float kOvershootTauMs = 50;  // past an end (bounce on) a fling stops much sooner
constexpr float kRestSpeed = 0.02f;    // units per millisecond below which motion has ended
constexpr int kBounceBackMs = 300;
constexpr long long kVelocityWindowMs = 100;  // a release takes the finger's last 100 ms
constexpr float kRubberBand = 0.5f;           // past an end the content follows the finger half
constexpr float kWheelStep = 70;              // content units per wheel notch: half a tile row
constexpr int kWheelGlideMs = 120;
}  // namespace

class ScrollView::Impl {
 public:
  explicit Impl(ScrollView& view) : view_(view) {}

  bool onTouch(const TouchEvent& e) {
    switch (e.phase) {
      case TouchPhase::Began:
        view_.stage().setFocus(&view_, e.touchId);
        startDrag(e);
        break;
      case TouchPhase::Moved:
        if (dragging(e)) drag(e.y);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Cancelled:
        if (dragging(e)) release();
        break;
    }
    return true;
  }

  void startDrag(const TouchEvent& e) {
    motion_ = Motion::Dragging;
    touchId_ = e.touchId;
    touchStartY_ = e.y;
    scrollStartY_ = view_.scrollY();
    samples_.assign(1, {now_, scrollStartY_});
  }

  void scrollTo(float target, int timeMs) {
    if (!view_.options_.bounce) target = clampToRange(target);
    if (timeMs <= 0) {
      setScroll(target);
      settle(std::nullopt);
    } else {
      glide(target, timeMs, std::nullopt);
    }
  }

  void wheel(float notches) {
    if (motion_ == Motion::Dragging) return;
    const float from = motion_ == Motion::Glide ? toY_ : view_.scrollY();
    const float target = clampToRange(from + notches * kWheelStep);
    if (target == view_.scrollY()) return;
    glide(target, kWheelGlideMs, now_);
  }

  bool update(long long nowMs) {
    now_ = nowMs;
    if (motion_ == Motion::Fling) advanceFling();
    if (motion_ == Motion::Glide) advanceGlide();
    layoutBar();
    return isMoving();
  }

  bool isMoving() const { return motion_ == Motion::Fling || motion_ == Motion::Glide; }

  void setScroll(float y) {
    const float before = view_.content_->y();
    view_.content_->setY(view_.options_.topPadding + y);
    layoutBar();
    if (view_.content_->y() != before && view_.onScroll_) view_.onScroll_();
  }

  // The bar's length shows how much of the content is visible, its place how far it scrolled.
  void layoutBar() {
    Group* bar = view_.bar_;
    if (!bar) return;
    const ScrollViewOptions& o = view_.options_;
    const float total = o.topPadding + contentHeight() + o.bottomPadding;
    const bool scrollable = o.height > 0 && total > o.height;
    bar->setVisible(scrollable);
    if (!scrollable) return;
    const float barWidth = o.scrollBarWidth;
    const float cap = o.scrollBar.frameWidth > 0
                          ? barWidth * o.scrollBar.frameHeight / o.scrollBar.frameWidth
                          : barWidth;
    const float length = std::min(std::max(o.height * o.height / total, 2 * cap), o.height);
    const float range = maxScroll();
    const float along = range > 0 ? std::clamp(-view_.scrollY() / range, 0.0f, 1.0f) : 0;
    const float top = along * (o.height - length);
    bar->setX(o.width - barWidth);
    const float middle = std::max(length - 2 * cap, 0.0f);
    placePiece(bar->child(0), top, cap);
    placePiece(bar->child(1), top + cap, middle);
    placePiece(bar->child(2), top + cap + middle, cap);
  }

 private:
  enum class Motion { Idle, Dragging, Fling, Glide };
  struct Sample {
    long long t;
    float y;
  };

  bool dragging(const TouchEvent& e) const {
    return motion_ == Motion::Dragging && e.touchId == touchId_;
  }

  // Finger travel is in content units; the view may be scaled.
  void drag(float touchY) {
    const float scale = view_.contentTransform().sy;
    const float raw = scrollStartY_ + (scale != 0 ? (touchY - touchStartY_) / scale : 0);
    const float inRange = clampToRange(raw);
    setScroll(view_.options_.bounce ? inRange + (raw - inRange) * kRubberBand : inRange);
    samples_.push_back({now_, view_.scrollY()});
    dropOldSamples();
  }

  void release() {
    samples_.push_back({now_, view_.scrollY()});
    dropOldSamples();
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    const float velocity = last.t > first.t ? (last.y - first.y) / (last.t - first.t) : 0;
    motion_ = Motion::Idle;
    if (outOfRange(view_.scrollY()))
      settle(now_);
    else if (std::abs(velocity) > kRestSpeed && maxScroll() > 0)
      fling(velocity, kFlingTauMs, now_);
  }

  void dropOldSamples() {
    std::erase_if(samples_, [&](const Sample& s) { return s.t < now_ - kVelocityWindowMs; });
  }

  // A fling follows y(t) = y0 + v0 tau (1 - e^(-t / tau)) until its speed falls to rest.
  void fling(float velocity, float tauMs, std::optional<long long> startMs) {
    motion_ = Motion::Fling;
    fromY_ = view_.scrollY();
    velocity_ = velocity;
    tauMs_ = tauMs;
    startMs_ = startMs;
  }

  void advanceFling() {
    if (!startMs_) startMs_ = now_;
    const float speed = std::abs(velocity_);
    const float endMs = speed > kRestSpeed ? tauMs_ * std::log(speed / kRestSpeed) : 0;
    const float t = std::min(static_cast<float>(now_ - *startMs_), endMs);
    const float decay = std::exp(-t / tauMs_);
    const float y = fromY_ + velocity_ * tauMs_ * (1 - decay);
    const bool finished = t >= endMs;
    if (!outOfRange(y)) {
      setScroll(y);
      if (finished) motion_ = Motion::Idle;
    } else if (!view_.options_.bounce) {
      setScroll(clampToRange(y));
      motion_ = Motion::Idle;
    } else if (tauMs_ == kFlingTauMs) {
      setScroll(y);
      fling(velocity_ * decay, kOvershootTauMs, now_);
    } else {
      setScroll(y);
      if (finished) settle(now_);
    }
  }

  void glide(float target, int timeMs, std::optional<long long> startMs) {
    motion_ = Motion::Glide;
    fromY_ = view_.scrollY();
    toY_ = target;
    durationMs_ = timeMs;
    startMs_ = startMs;
  }

  // Eases out; lands exactly on the target at the duration.
  void advanceGlide() {
    if (!startMs_) startMs_ = now_;
    const float p = std::clamp(static_cast<float>(now_ - *startMs_) / durationMs_, 0.0f, 1.0f);
    if (p < 1) {
      setScroll(fromY_ + (toY_ - fromY_) * (1 - (1 - p) * (1 - p)));
      return;
    }
    setScroll(toY_);
    settle(now_);
  }

  // At rest past an end (bounce on), the content springs back to it.
  void settle(std::optional<long long> startMs) {
    const float y = view_.scrollY();
    if (outOfRange(y))
      glide(clampToRange(y), kBounceBackMs, startMs);
    else
      motion_ = Motion::Idle;
  }

  // In the content's own frame, kept by the content until something inside it changes: the
  // scroll position and the view's place and scale leave it as it is, and a long list is not
  // walked at every step.
  float contentHeight() const {
    const Group& content = *view_.content_;
    return content.numChildren() == 0 ? 0 : std::max(content.childrenExtent().y1, 0.0f);
  }
  float maxScroll() const {
    const ScrollViewOptions& o = view_.options_;
    return std::max(o.topPadding + contentHeight() + o.bottomPadding - o.height, 0.0f);
  }
  float clampToRange(float y) const { return std::clamp(y, -maxScroll(), 0.0f); }
  bool outOfRange(float y) const { return y != clampToRange(y); }

  static void placePiece(DisplayObject& piece, float y, float h) {
    auto& image = static_cast<ImageObject&>(piece);
    image.setY(y);
    image.setSize(image.width(), h);
  }

  ScrollView& view_;
  Motion motion_ = Motion::Idle;
  long long now_ = 0;  // the time of the last update: input between frames happens then
  int touchId_ = 0;
  float touchStartY_ = 0, scrollStartY_ = 0;
  std::vector<Sample> samples_;
  std::optional<long long> startMs_;  // none: the motion starts at the next update
  float fromY_ = 0, toY_ = 0;
  int durationMs_ = 0;
  float velocity_ = 0, tauMs_ = kFlingTauMs;  // units per millisecond
};

ScrollView::ScrollView(Stage& stage, ScrollViewOptions options)
    : Group(stage), options_(std::move(options)), impl_(std::make_unique<Impl>(*this)) {
  content_ = add<Group>();
  content_->setY(options_.topPadding);
  if (!options_.scrollBar.file.empty()) {
    bar_ = add<Group>();
    for (int i = 0; i < 3; ++i) {
      auto* piece = bar_->add<ImageObject>(options_.scrollBar.file, options_.scrollBarWidth, 0);
      piece->setAnchor(0, 0);
      piece->setFrame(options_.scrollBar.frame(i));
    }
    impl_->layoutBar();
  }
  addTouchListener([this](const TouchEvent& e) { return impl_->onTouch(e); });
  stage.addScrollView(*this);
}

ScrollView::~ScrollView() { stage().removeScrollView(*this); }

// Its own box, as any leaf's, rather than the union of its content.
Bounds ScrollView::boundsWithin(const Transform& outer) const {
  return DisplayObject::boundsWithin(outer);
}

float ScrollView::scrollY() const { return content_->y() - options_.topPadding; }

void ScrollView::scrollToPosition(float y, int timeMs) { impl_->scrollTo(-y, timeMs); }

void ScrollView::takeFocus(const TouchEvent& event) {
  stage().handOver(event.touchId, *this);
  impl_->startDrag(event);
}

void ScrollView::scrollByWheel(float notches) {
  impl_->wheel(notches);
  stage().invalidate();
}

bool ScrollView::update(long long nowMs) { return impl_->update(nowMs); }

bool ScrollView::isMoving() const { return impl_->isMoving(); }

void ScrollView::setScrollListener(std::function<void()> listener) {
  onScroll_ = std::move(listener);
}

}  // namespace pf
