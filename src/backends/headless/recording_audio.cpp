// The headless audio: any readable file loads; playing only traces the sound and its volume.
#include "backends/backends.h"
#include "platform/audio_base.h"
#include "platform/files.h"

namespace pf {

namespace {

class RecordedSound : public Sound {
 public:
  explicit RecordedSound(std::string file) : file_(std::move(file)) {}
  const std::string& file() const override { return file_; }

 private:
  std::string file_;
};

class RecordingAudio : public AudioBase {
 public:
  using AudioBase::AudioBase;

  std::unique_ptr<Sound> load(const std::string& file) override {
    if (!Files::readText(file)) return nullptr;
    return std::make_unique<RecordedSound>(file);
  }

 protected:
  void output(const Sound&) override {}
};

}  // namespace

std::unique_ptr<Audio> makeRecordingAudio(Trace& trace) {
  return std::make_unique<RecordingAudio>(trace);
}

}  // namespace pf
