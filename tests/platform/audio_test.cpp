// Audio: loading sounds, playing them once with the master volume, and the "sound" trace.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "platform/backends.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/trace.h"
#include "scratch_dir.h"
#include "trace_lines.h"

using nlohmann::json;

namespace {

// A short silent 16-bit mono WAV file.
std::string wavBytes() {
  const uint32_t samples = 2205, dataSize = samples * 2;
  std::string wav;
  auto put32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
  wav += "RIFF";
  put32(36 + dataSize);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(22050);
  put32(22050 * 2);
  put16(2);
  put16(16);
  wav += "data";
  put32(dataSize);
  wav.append(dataSize, '\0');
  return wav;
}

struct Backend {
  const char* name;
  std::unique_ptr<pf::Audio> (*make)(pf::Trace&);
};

void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

class AudioTest : public ::testing::TestWithParam<Backend> {
 protected:
  AudioTest() {
    // The tests never need a sound card; ctest sets this too.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    trace.open(dir.file("trace.jsonl"));
  }

  std::vector<json> traceLines() const { return ::test::readTraceLines(dir.file("trace.jsonl")); }

  ::test::ScratchDir dir;
  pf::Clock clock;
  pf::Trace trace{clock};
};

}  // namespace

TEST_P(AudioTest, PlayTracesTheFileAndTheMasterVolume) {
  auto audio = GetParam().make(trace);
  auto tap = audio->load(dir.write("tap.wav", wavBytes()));
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->file(), dir.file("tap.wav"));

  EXPECT_EQ(audio->volume(), 1.0f);
  audio->setVolume(0.3f);
  audio->play(tap.get());
  audio->setVolume(0);
  clock.advanceTo(40);
  audio->play(tap.get());
  audio->play(nullptr);

  auto lines = traceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            json({{"t", 0}, {"kind", "sound"}, {"file", dir.file("tap.wav")}, {"volume", 0.3}}));
  EXPECT_EQ(lines[1]["volume"], 0);
  EXPECT_EQ(lines[1]["t"], 40);
}

TEST_P(AudioTest, VolumeIsClamped) {
  auto audio = GetParam().make(trace);
  audio->setVolume(1.5f);
  EXPECT_EQ(audio->volume(), 1.0f);
  audio->setVolume(-2);
  EXPECT_EQ(audio->volume(), 0.0f);
}

TEST_P(AudioTest, UnreadableFilesLoadAsNothing) {
  auto audio = GetParam().make(trace);
  EXPECT_FALSE(audio->load(dir.file("missing.wav")));
  EXPECT_FALSE(audio->load(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(SdlAndRecording, AudioTest,
                         ::testing::Values(Backend{"Sdl", &pf::makeSdlAudio},
                                           Backend{"Recording", &pf::makeRecordingAudio}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SdlAudio, AFileThatIsNoSoundLoadsAsNothing) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  pf::Clock clock;
  pf::Trace trace(clock);
  ::test::ScratchDir dir;
  auto audio = pf::makeSdlAudio(trace);
  EXPECT_FALSE(audio->load(dir.write("garbled.wav", "RIFF but not a sound")));
  auto truncated = wavBytes().substr(0, 30);
  EXPECT_FALSE(audio->load(dir.write("truncated.wav", truncated)));
}
