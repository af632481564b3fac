// Timers: due times on the app's clock, fired in time order by the loop.
#include "timers.h"

#include <algorithm>
#include <utility>

#include "clock.h"
#include "errors.h"

namespace pf {

Timer::Timer(Timer&& other) noexcept
    : timers_(std::exchange(other.timers_, nullptr)), id_(std::exchange(other.id_, 0)) {}

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    cancel();
    timers_ = std::exchange(other.timers_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Timer::pause() {
  if (timers_) timers_->pause(id_);
}

void Timer::resume() {
  if (timers_) timers_->resume(id_);
}

void Timer::cancel() {
  if (timers_) timers_->cancel(id_);
  timers_ = nullptr;
  id_ = 0;
}

bool Timer::exists() const { return timers_ && timers_->exists(id_); }

bool Timer::isPaused() const { return timers_ && timers_->isPaused(id_); }

Timers::Timers(const Clock& clock, ErrorSink& errors) : clock_(clock), errors_(errors) {}

Timer Timers::performWithDelay(long long delayMs, std::function<void(const TimerEvent&)> callback,
                               int iterations) {
  Entry t;
  // A repeating timer needs a period, or catching up would never end.
  t.delay = std::max(delayMs, iterations == 1 ? 0LL : 1LL);
  t.due = clock_.nowMs() + t.delay;
  t.iterations = std::max(iterations, kForever);
  t.callback = std::move(callback);
  timers_.emplace(nextId_, std::move(t));
  return Timer(*this, nextId_++);
}

void Timers::pause(int id) {
  auto it = timers_.find(id);
  if (it == timers_.end() || it->second.paused) return;
  it->second.remaining = std::max(it->second.due - clock_.nowMs(), 0LL);
  it->second.paused = true;
}

void Timers::resume(int id) {
  auto it = timers_.find(id);
  if (it == timers_.end() || !it->second.paused) return;
  it->second.due = clock_.nowMs() + it->second.remaining;
  it->second.paused = false;
}

void Timers::cancel(int id) { timers_.erase(id); }

bool Timers::exists(int id) const { return timers_.count(id) != 0; }

bool Timers::isPaused(int id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second.paused;
}

namespace {

// A repeating timer this far behind missed its periods while the process could not run (it was
// stopped, the machine slept, the clock jumped): it fires once for the whole gap and counts its
// next period from now. Closer behind, a busy machine's late update, each missed period fires.
constexpr long long kFarBehindMs = 2000;

}  // namespace

void Timers::update(long long nowMs) {
  // Timers started by a callback of this update wait for the next one.
  const int firstNew = nextId_;
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end() && it->first < firstNew; ++it) {
      const Entry& t = it->second;
      if (t.paused || t.due > nowMs) continue;
      if (next == timers_.end() || t.due < next->second.due) next = it;
    }
    if (next == timers_.end()) return;
    Entry& t = next->second;
    const TimerEvent event{next->first, ++t.count};
    // A copy runs, since the callback may cancel its own timer.
    auto callback = t.callback;
    if (t.iterations != kForever && t.count >= t.iterations)
      timers_.erase(next);
    else
      t.due = nowMs - t.due > kFarBehindMs ? nowMs + t.delay : t.due + t.delay;
    errors_.guard([&] { callback(event); });
  }
}

std::optional<long long> Timers::nextDue() const {
  std::optional<long long> due;
  for (const auto& [id, t] : timers_)
    if (!t.paused && (!due || t.due < *due)) due = t.due;
  return due;
}

}  // namespace pf
