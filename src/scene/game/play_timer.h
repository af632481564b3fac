// timer_highscore, the scene's one timer: every 1000 ms while the puzzle is played.
#pragma once

#include <functional>

#include "engine/timers.h"

namespace bb {

class PlayTimer {
 public:
  static constexpr long long kTickMs = 1000;
  explicit PlayTimer(pf::Timers& timers) : timers_(timers) {}

  void start(std::function<void()> onTick);
  // Only a timer that exists and has not ended pauses; only a paused one resumes.
  void pause();
  void resume();
  void cancel();
  // Goes on with the timer of another, as it runs or pauses (a scene built in its place for a
  // new screen); the other is left with none.
  void takeOver(PlayTimer& other) { timer_ = std::move(other.timer_); }
  bool isRunning() const;
  bool isPaused() const;

 private:
  pf::Timers& timers_;
  pf::Timer timer_;
};

}  // namespace bb
