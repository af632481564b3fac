// Transitions: linear tweens of an object's place, opacity and scale on the app's clock.
#include "transitions.h"

#include <algorithm>

#include "clock.h"
#include "display_object.h"
#include "errors.h"
#include "stage.h"

namespace pf {

// Moves an object's properties linearly from captured start values to their targets. to() appends
// a tween to one list, and update() walks that list, applies the values for the given time and
// takes out the tweens that are done before it runs their completions. A tween holds a plain
// pointer to its object, so the destroy observer drops an object's tweens when the stage reports
// it destroyed.
struct Transitions::Tween {
  int id;
  DisplayObject* object;
  long long startMs;
  bool begun = false;
  float fromX = 0, fromY = 0, fromAlpha = 0, fromXScale = 0, fromYScale = 0;
  TweenParams params;

  void begin() {
    fromX = object->x();
    fromY = object->y();
    fromAlpha = object->alpha();
    fromXScale = object->xScale();
    fromYScale = object->yScale();
    begun = true;
  }
  // Sets only the properties that have a target, so tweens of different properties on one object
  // do not disturb each other. From 10 to 30, f = 0.25 gives 15.
  void apply(float f) const {
    auto at = [f](float from, float to) { return from + (to - from) * f; };
    if (params.x) object->setX(at(fromX, *params.x));
    if (params.y) object->setY(at(fromY, *params.y));
    if (params.alpha) object->setAlpha(at(fromAlpha, *params.alpha));
    if (params.xScale) object->setXScale(at(fromXScale, *params.xScale));
    if (params.yScale) object->setYScale(at(fromYScale, *params.yScale));
  }
};

Transitions::Transitions(Stage& stage, const Clock& clock, ErrorSink& errors)
    : stage_(stage), clock_(clock), errors_(errors) {
  observer_ = stage_.addDestroyObserver([this](DisplayObject& object) { cancel(object); });
}

// The observer's lambda captures this, so it must not stay registered with the stage.
Transitions::~Transitions() { stage_.removeDestroyObserver(observer_); }

int Transitions::to(DisplayObject& object, TweenParams params) {
  params.timeMs = std::max(params.timeMs, 0LL);
  params.delayMs = std::max(params.delayMs, 0LL);
  const long long startMs = clock_.nowMs() + params.delayMs;
  Tween tween{nextId_, &object, startMs, false, 0, 0, 0, 0, 0, std::move(params)};
  // Without a delay the start values are taken now, not at the next update; a delayed tween takes
  // them in the first update that reaches startMs.
  if (tween.params.delayMs == 0) tween.begin();
  tweens_.push_back(std::move(tween));
  return nextId_++;
}

void Transitions::cancel(int id) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.id == id; });
}

void Transitions::cancel(const DisplayObject& object) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.object == &object; });
}

bool Transitions::isRunning(int id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
}

bool Transitions::running() const { return !tweens_.empty(); }

void Transitions::update(long long nowMs) {
  std::vector<Tween> finished;
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    if (nowMs < it->startMs) {
      ++it;
      continue;
    }
    if (!it->begun) it->begin();
    const long long elapsed = nowMs - it->startMs;
    const long long duration = it->params.timeMs;
    // With startMs 1000 and timeMs 500, nowMs 1250 gives 0.5. A zero duration goes straight to 1,
    // which avoids dividing by zero.
    const float f =
        duration > 0 ? std::clamp(static_cast<float>(elapsed) / duration, 0.0f, 1.0f) : 1.0f;
    it->apply(f);
    if (elapsed >= duration) {
      // Moved out before the erase, so isRunning() is already false for this id when its
      // onComplete runs.
      finished.push_back(std::move(*it));
      it = tweens_.erase(it);
    } else {
      ++it;
    }
  }
  // Completions may start, cancel or destroy anything: the list is no longer being walked.
  for (const Tween& t : finished)
    if (t.params.onComplete) errors_.guard(t.params.onComplete);
}

}  // namespace pf
