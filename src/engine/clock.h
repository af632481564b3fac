// The one clock of the app: the loop moves it; everything else reads it.
#pragma once

namespace pf {

class Clock {
 public:
  explicit Clock(double startEpochSeconds = 0) : startEpoch_(startEpochSeconds) {}
  long long nowMs() const { return nowMs_; }
  // Unix time now: the start epoch moved on by the clock.
  double epochSeconds() const { return startEpoch_ + nowMs_ / 1000.0; }
  void advanceTo(long long ms) {
    if (ms > nowMs_) nowMs_ = ms;
  }

 private:
  double startEpoch_;
  long long nowMs_ = 0;
};

}  // namespace pf
