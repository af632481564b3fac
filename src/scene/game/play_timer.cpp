// Starting, pausing, resuming and cancelling the play timer.
#include "scene/game/play_timer.h"

#include "platform/timers.h"

namespace bb {

void PlayTimer::start(std::function<void()> onTick) {
  cancel();
  id_ = timers_.performWithDelay(
      kTickMs, [tick = std::move(onTick)](const pf::TimerEvent&) { tick(); }, pf::Timers::kForever);
}

void PlayTimer::pause() {
  if (isRunning()) timers_.pause(id_);
}

void PlayTimer::resume() {
  if (isPaused()) timers_.resume(id_);
}

void PlayTimer::cancel() {
  if (id_ && timers_.exists(id_)) timers_.cancel(id_);
  id_ = 0;
}

bool PlayTimer::isRunning() const { return id_ && timers_.exists(id_) && !timers_.isPaused(id_); }

bool PlayTimer::isPaused() const { return id_ && timers_.exists(id_) && timers_.isPaused(id_); }

}  // namespace bb
