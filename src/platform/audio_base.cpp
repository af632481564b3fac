// The master volume and the trace line of every sound played.
#include "audio_base.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "trace.h"

namespace pf {

void AudioBase::play(const Sound* sound) {
  if (!sound) return;
  // Rounded, so that a volume of 0.3 reads 0.3 in the trace and not its float neighbour.
  trace_.write("sound",
               {{"file", sound->file()}, {"volume", std::round(volume_ * 1000.0) / 1000.0}});
  output(*sound);
}

void AudioBase::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  volumeChanged();
}

}  // namespace pf
