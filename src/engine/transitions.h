// Linear changes of place, opacity and scale over a duration, applied every frame.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace pf {

class Clock;
class DisplayObject;
class ErrorSink;
class Stage;

struct TweenParams {
  long long timeMs = 500;
  long long delayMs = 0;
  std::optional<float> x, y, alpha, xScale, yScale;
  std::function<void()> onComplete;
};

class Transitions {
 public:
  Transitions(Stage& stage, const Clock& clock, ErrorSink& errors);
  ~Transitions();

  // Starts from the object's values at the moment the transition begins; two transitions on
  // one object run together. Gives an id for cancel. A destroyed object's transitions end
  // without completion.
  int to(DisplayObject& object, TweenParams params);
  // Ends transitions without their completion: one by id, or every one of an object.
  void cancel(int id);
  void cancel(const DisplayObject& object);
  bool isRunning(int id) const;
  // Applies value = start + (end - start) * clamp(elapsed / duration, 0, 1); completions run
  // after the frame's values are set.
  void update(long long nowMs);
  // Any transition running or waiting for its delay: the loop wants frames.
  bool running() const;

 private:
  struct Tween;
  Stage& stage_;
  const Clock& clock_;
  ErrorSink& errors_;
  int observer_ = 0;
  int nextId_ = 1;
  std::vector<Tween> tweens_;
};

}  // namespace pf
