// Sounds through SDL2_mixer; without an audio device they are traced and stay silent.
#include <SDL.h>
#include <SDL_mixer.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "backends/backends.h"
#include "engine/timers.h"
#include "platform/audio_base.h"
#include "platform/files.h"

namespace pf {

namespace {

// The app's sounds are made at this rate.
constexpr int kFrequency = 22050;

#ifdef __EMSCRIPTEN__
// In a browser the audio context runs a script callback some forty times a second even in
// silence: the page (brimble-sound.js) runs it only around sounds and gestures.
// clang-format off
EM_JS(void, audioOpened, (), {
  if (Module.brimbleSound) Module.brimbleSound.opened();
});
EM_JS(void, audioSounding, (int soundingMs), {
  if (Module.brimbleSound) Module.brimbleSound.sounding(soundingMs);
});
// clang-format on
#else
void audioOpened() {}
void audioSounding(int) {}
#endif

#ifdef __EMSCRIPTEN__
// A page's device opens once and takes the audio context's rate.
constexpr int kAllowedChanges = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
#else
// The desktop's device is opened allowing no changes (SDL converts for the hardware when it
// must), so chunks decoded into its format stay right however often it closes and reopens.
constexpr int kAllowedChanges = 0;

// How long the desktop's device stays open after the last sound has ended. Taps come in bursts
// far closer than this, so a burst opens the device once; after it the device's thread, which
// wakes for every buffer even in silence, is gone within two seconds.
constexpr int kQuietMs = 2000;
#endif

// How long a chunk sounds, in milliseconds, in the open device's format.
int lengthMs(const Mix_Chunk& chunk) {
  int frequency = kFrequency, channels = 2;
  Uint16 format = MIX_DEFAULT_FORMAT;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0) return 0;
  const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  return frameBytes > 0 ? static_cast<int>(1000LL * chunk.alen / frameBytes / frequency) : 0;
}

// The audio subsystem goes with the device: some of SDL's backends watch for devices on a
// thread of their own while it is up (ALSA's wakes every 100 ms).
void closeAudio() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Closing the device waits for its thread, which first lets two buffers drain (92 ms at this
// rate and buffer), and for the backend's own threads: that wait runs on a thread of its own,
// so the loop never stalls for it, and the mixer is touched again only once it is over.
class DeviceCloser {
 public:
  ~DeviceCloser() { await(); }
  void close() {
    await();
    closing_ = std::thread(closeAudio);
  }
  void await() {
    if (closing_.joinable()) closing_.join();
  }

 private:
  std::thread closing_;
};

// A sound is decoded when it first plays: decoding needs the device open, and a start that
// opened it for the buttons' click would pay for a device before anything sounds.
class SdlSound : public Sound {
 public:
  SdlSound(std::string file, std::shared_ptr<Mix_Chunk> chunk)
      : file_(std::move(file)), chunk_(std::move(chunk)) {}
  const std::string& file() const override { return file_; }
  Mix_Chunk* chunk() const { return chunk_.get(); }
  void decoded(std::shared_ptr<Mix_Chunk> chunk) const { chunk_ = std::move(chunk); }

 private:
  std::string file_;
  mutable std::shared_ptr<Mix_Chunk> chunk_;
};

class SdlAudio : public AudioBase {
 public:
  SdlAudio(Trace& trace, Timers& timers) : AudioBase(trace), timers_(timers) {}
  // At the end the loop no longer runs: the device closes here, without a thread.
  ~SdlAudio() override {
    quiet_.cancel();
    closer_->await();
    if (opened_) closeAudio();
  }

  std::unique_ptr<Sound> load(const std::string& file) override {
    std::shared_ptr<Mix_Chunk> chunk = decoded_[file].lock();
    // A sound on its way (the web's fanfare comes after the first frame) plays once it is there.
    if (!chunk && Files::fileSize(file).value_or(0) <= 0 && !Files::isArriving(file))
      return nullptr;
    return std::make_unique<SdlSound>(file, std::move(chunk));
  }

 protected:
  void output(const Sound& sound) override {
    const auto& played = static_cast<const SdlSound&>(sound);
    if (volume() <= 0 || !deviceReady()) return;
    if (!played.chunk()) played.decoded(decode(played.file()));
    Mix_Chunk* chunk = played.chunk();
    if (!chunk) return closeWhenQuiet(0);
    audioSounding(lengthMs(*chunk));
    Mix_PlayChannel(-1, chunk, 0);
    closeWhenQuiet(lengthMs(*chunk));
  }

  // The master volume is the mixer's own, kept while the device is closed; it is set again at
  // every opening all the same.
  void volumeChanged() override {
    if (opened_) Mix_MasterVolume(static_cast<int>(std::lround(volume() * MIX_MAX_VOLUME)));
  }

 private:
  // Every button loads the click: one decoded copy serves them all. Null when the file cannot
  // be decoded, which is asked again at the next play.
  std::shared_ptr<Mix_Chunk> decode(const std::string& file) {
    std::shared_ptr<Mix_Chunk> chunk = decoded_[file].lock();
    if (chunk) return chunk;
    Mix_Chunk* loaded = Mix_LoadWAV(file.c_str());
    if (!loaded) return nullptr;
    // A chunk freed while the device closes would race the closing.
    chunk.reset(loaded, [closer = closer_](Mix_Chunk* decoded) {
      closer->await();
      Mix_FreeChunk(decoded);
    });
    decoded_[file] = chunk;
    return chunk;
  }

  // The device opens for the first sound, and again for the first after a quiet spell; a
  // machine without one only loses the sound, and is not asked again.
  bool deviceReady() {
    if (opened_) return true;
    if (failed_) return false;
    closer_->await();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return !(failed_ = true);
    if (Mix_OpenAudioDevice(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024, nullptr, kAllowedChanges) !=
        0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return !(failed_ = true);
    }
    opened_ = true;
    volumeChanged();
    audioOpened();
    return true;
  }

  void closeDevice() {
    if (!opened_) return;
    // Chunks are the caller's memory: they outlive the device and play again after reopening.
    closer_->close();
    opened_ = false;
  }

  // One one-shot timer, due a quiet spell after what sounds now has ended; none while closed.
  // A page's device stays open: its audio context sleeps instead.
  void closeWhenQuiet([[maybe_unused]] int soundingMs) {
#ifndef __EMSCRIPTEN__
    quiet_ = timers_.performWithDelay(soundingMs + kQuietMs, [this](const TimerEvent&) {
      // A sound the clock ran ahead of is heard out.
      if (Mix_Playing(-1) > 0)
        closeWhenQuiet(0);
      else
        closeDevice();
    });
#endif
  }

  [[maybe_unused]] Timers& timers_;
  Timer quiet_;
  std::shared_ptr<DeviceCloser> closer_ = std::make_shared<DeviceCloser>();
  std::map<std::string, std::weak_ptr<Mix_Chunk>> decoded_;
  bool opened_ = false, failed_ = false;
};

}  // namespace

std::unique_ptr<Audio> makeSdlAudio(Trace& trace, Timers& timers) {
  return std::make_unique<SdlAudio>(trace, timers);
}

}  // namespace pf
