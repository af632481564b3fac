// Sounds: load, play once, release; one master volume.
#pragma once

#include <memory>
#include <string>

namespace pf {

class Sound {
 public:
  virtual ~Sound() = default;
  virtual const std::string& file() const = 0;
};

class Audio {
 public:
  virtual ~Audio() = default;
  // Nothing (null) when the file cannot be loaded; playing null does nothing.
  virtual std::unique_ptr<Sound> load(const std::string& file) = 0;
  virtual void play(const Sound* sound) = 0;
  virtual void setVolume(float volume) = 0;  // 0..1
  virtual float volume() const = 0;
};

}  // namespace pf
