// What the real and the recording audio share: the master volume and the "sound" trace line.
#pragma once

#include "audio.h"

namespace pf {

class Trace;

class AudioBase : public Audio {
 public:
  explicit AudioBase(Trace& trace) : trace_(trace) {}
  // Traces "sound" {file, volume}, then lets the implementation sound it.
  void play(const Sound* sound) final;
  void setVolume(float volume) final;  // clamped to 0..1
  float volume() const final { return volume_; }

 protected:
  virtual void output(const Sound& sound) = 0;
  virtual void volumeChanged() {}

 private:
  Trace& trace_;
  float volume_ = 1.0f;
};

}  // namespace pf
