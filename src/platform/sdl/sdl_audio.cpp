// Sounds through SDL2_mixer; without an audio device they are traced and stay silent.
#include <SDL.h>
#include <SDL_mixer.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cmath>

#include "platform/audio_base.h"
#include "platform/backends.h"
#include "platform/files.h"

namespace pf {

namespace {

// The app's sounds are made at this rate.
constexpr int kFrequency = 22050;

#ifdef __EMSCRIPTEN__
// In a browser the audio context runs a script callback some forty times a second even in
// silence, so it sleeps between sounds: awake for awakeMs from now, then suspended. Whatever
// else wakes it (SDL resumes it at the first click) is put back to sleep a second later.
// clang-format off
EM_JS(void, keepAudioAwake, (int awakeMs), {
  if (typeof SDL2 == "undefined" || !SDL2.audioContext) return;
  var context = SDL2.audioContext;
  var sleepIn = function(ms) {
    clearTimeout(SDL2.sleepTimer);
    SDL2.sleepTimer = setTimeout(function() { SDL2.sleepTimer = 0; context.suspend(); }, ms);
  };
  if (!SDL2.sleepWatched) {
    SDL2.sleepWatched = true;
    context.addEventListener("statechange", function() {
      if (context.state == "running" && !SDL2.sleepTimer) sleepIn(1000);
    });
  }
  if (awakeMs > 0 && context.state != "running") context.resume();
  sleepIn(awakeMs);
});
// clang-format on
#else
void keepAudioAwake(int) {}
#endif

// How long a chunk sounds, in milliseconds, in the device's format.
int lengthMs(const Mix_Chunk& chunk) {
  int frequency = kFrequency, channels = 2;
  Uint16 format = MIX_DEFAULT_FORMAT;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0) return 0;
  const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  return frameBytes > 0 ? static_cast<int>(1000LL * chunk.alen / frameBytes / frequency) : 0;
}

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
    if (!chunk || volume() <= 0) return;
    // Room after the sound for the ones played with it and for the device's own buffer.
    keepAudioAwake(lengthMs(*chunk) + 500);
    Mix_PlayChannel(-1, chunk, 0);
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
    keepAudioAwake(0);
    return true;
  }

  bool triedOpen_ = false, opened_ = false;
};

}  // namespace

std::unique_ptr<Audio> makeSdlAudio(Trace& trace) { return std::make_unique<SdlAudio>(trace); }

}  // namespace pf
