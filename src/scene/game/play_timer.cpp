// Starting, pausing, resuming and cancelling the play timer.
#include "scene/game/play_timer.h"

namespace bb {

// Keeps one repeating engine timer, made by start; pause and resume test its state first, so a
// call out of turn does nothing.
void PlayTimer::start(std::function<void()> onTick) {
  timer_ = timers_.performWithDelay(
      kTickMs, [tick = std::move(onTick)](const pf::TimerEvent&) { tick(); }, pf::Timers::kForever);
}

void PlayTimer::pause() {
  if (isRunning()) timer_.pause();
}

void PlayTimer::resume() {
  if (isPaused()) timer_.resume();
}

void PlayTimer::cancel() { timer_.cancel(); }

// A paused timer still exists, so both tests are needed.
bool PlayTimer::isRunning() const { return timer_.exists() && !timer_.isPaused(); }

bool PlayTimer::isPaused() const { return timer_.isPaused(); }

}  // namespace bb
