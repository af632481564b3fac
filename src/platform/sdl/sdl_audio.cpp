// Sounds through SDL2_mixer; without an audio device they are traced and stay silent.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio_base.h"
#include "platform/backends.h"
#include "platform/files.h"

namespace pf {

namespace {

// The app's sounds are made at this rate.
constexpr int kFrequency = 22050;

struct ChunkDeleter {
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

class SdlSound : public Sound {
 public:
  SdlSound(std::string file, Mix_Chunk* chunk) : file_(std::move(file)), chunk_(chunk) {}
  const std::string& file() const override { return file_; }
  Mix_Chunk* chunk() const { return chunk_.get(); }

 private:
  std::string file_;
  std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk_;
};

class SdlAudio : public AudioBase {
 public:
  using AudioBase::AudioBase;
  ~SdlAudio() override {
    if (!opened_) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::unique_ptr<Sound> load(const std::string& file) override {
    if (!deviceReady()) {
      if (!Files::readText(file)) return nullptr;
      return std::make_unique<SdlSound>(file, nullptr);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return nullptr;
    return std::make_unique<SdlSound>(file, chunk);
  }

 protected:
  void output(const Sound& sound) override {
    Mix_Chunk* chunk = static_cast<const SdlSound&>(sound).chunk();
    if (chunk && volume() > 0) Mix_PlayChannel(-1, chunk, 0);
  }

  void volumeChanged() override {
    if (opened_) Mix_MasterVolume(static_cast<int>(std::lround(volume() * MIX_MAX_VOLUME)));
  }

 private:
  // The device opens with the first sound; a machine without one only loses the sound.
  bool deviceReady() {
    if (triedOpen_) return opened_;
    triedOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    opened_ = true;
    volumeChanged();
    return true;
  }

  bool triedOpen_ = false, opened_ = false;
};

}  // namespace

std::unique_ptr<Audio> makeSdlAudio(Trace& trace) { return std::make_unique<SdlAudio>(trace); }

}  // namespace pf
