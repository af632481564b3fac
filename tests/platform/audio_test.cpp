// Audio: loading sounds, playing them once with the master volume, and the "sound" trace.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>
#endif

#include <chrono>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "backends/backends.h"
#include "engine/clock.h"
#include "engine/errors.h"
#include "engine/timers.h"
#include "platform/files.h"
#include "platform/trace.h"
#include "scratch_dir.h"
#include "trace_lines.h"

using nlohmann::json;

namespace {

// A silent 16-bit mono WAV file, 100 ms long unless asked for more.
std::string wavBytes(uint32_t samples = 2205) {
  const uint32_t dataSize = samples * 2;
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
  std::unique_ptr<pf::Audio> (*make)(pf::Trace&, pf::Timers&);
};

std::unique_ptr<pf::Audio> recordingAudio(pf::Trace& trace, pf::Timers&) {
  return pf::makeRecordingAudio(trace);
}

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
  pf::ErrorSink errors;
  pf::Timers timers{clock, errors};
};

// The threads of this process: an open device has one of its own.
#ifdef _WIN32
// The threads of this process in a Toolhelp snapshot of the system's.
long threadCount() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  long count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  CloseHandle(snapshot);
  return count;
}
#else
long threadCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                       std::filesystem::directory_iterator());
}
#endif

// The device closes on a thread of its own, which ends once it is closed; the audio subsystem
// goes with it (some backends keep a thread of their own while it is up).
bool closesWithin(long idleThreads, int ms) {
  for (int waited = 0; waited < ms && threadCount() > idleThreads; waited += 5) SDL_Delay(5);
  return threadCount() == idleThreads && Mix_QuerySpec(nullptr, nullptr, nullptr) == 0 &&
         SDL_WasInit(SDL_INIT_AUDIO) == 0;
}

}  // namespace

TEST_P(AudioTest, PlayTracesTheFileAndTheMasterVolume) {
  auto audio = GetParam().make(trace, timers);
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
  auto audio = GetParam().make(trace, timers);
  audio->setVolume(1.5f);
  EXPECT_EQ(audio->volume(), 1.0f);
  audio->setVolume(-2);
  EXPECT_EQ(audio->volume(), 0.0f);
}

TEST_P(AudioTest, UnreadableFilesLoadAsNothing) {
  auto audio = GetParam().make(trace, timers);
  EXPECT_FALSE(audio->load(dir.file("missing.wav")));
  EXPECT_FALSE(audio->load(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(SdlAndRecording, AudioTest,
                         ::testing::Values(Backend{"Sdl", &pf::makeSdlAudio},
                                           Backend{"Recording", &recordingAudio}),
                         [](const auto& test) { return std::string(test.param.name); });

using SdlAudioTest = AudioTest;

TEST_F(SdlAudioTest, AFileThatIsNoSoundPlaysNothing) {
  auto audio = pf::makeSdlAudio(trace, timers);
  const long idleThreads = threadCount();
  for (const auto& [name, bytes] :
       {std::pair<std::string, std::string>{"garbled.wav", "RIFF but not a sound"},
        {"truncated.wav", wavBytes().substr(0, 30)}}) {
    auto sound = audio->load(dir.write(name, bytes));
    if (sound) audio->play(sound.get());
    EXPECT_EQ(Mix_Playing(-1), 0) << name;
  }
  // The device opened to decode them, and closes all the same.
  EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  clock.advanceTo(2000);
  timers.update(clock.nowMs());
  EXPECT_TRUE(closesWithin(idleThreads, 1000));
}

// An open device's thread wakes for every buffer even in silence: it is closed a quiet spell
// after the last sound, and the next sound opens it again, with its chunk and the volume.
TEST_F(SdlAudioTest, TheDeviceClosesWhenQuietAndOpensForTheNextSound) {
  auto audio = pf::makeSdlAudio(trace, timers);
  const long idleThreads = threadCount();
  // A second long, so that it still plays when the quiet spell first comes due, however slow
  // the machine.
  auto tap = audio->load(dir.write("tap.wav", wavBytes(22050)));
  ASSERT_TRUE(tap);
  auto isOpen = [] { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; };
  EXPECT_FALSE(isOpen()) << "a sound is decoded, and the device opened, when it first plays";
  EXPECT_EQ(threadCount(), idleThreads);
  clock.advanceTo(1000);
  timers.update(clock.nowMs());
  audio->setVolume(0.5f);
  audio->play(tap.get());
  ASSERT_TRUE(isOpen());
  EXPECT_EQ(threadCount(), idleThreads + 1);

  // Heard out: the quiet spell counts from the sound's end, and no clock outruns the sound.
  clock.advanceTo(3999);
  timers.update(clock.nowMs());
  EXPECT_TRUE(isOpen());
  clock.advanceTo(4000);
  timers.update(clock.nowMs());
  ASSERT_TRUE(isOpen()) << "the sound still plays in real time";
  for (int i = 0; i < 300 && Mix_Playing(-1) > 0; ++i) SDL_Delay(10);
  ASSERT_EQ(Mix_Playing(-1), 0);
  clock.advanceTo(6000);
  const auto closing = std::chrono::steady_clock::now();
  timers.update(clock.nowMs());
  EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::milliseconds(40))
      << "the loop does not wait for the device's buffers to drain";
  EXPECT_TRUE(closesWithin(idleThreads, 1000));
  EXPECT_FALSE(timers.nextDue()) << "nothing is due while the device is closed";
  // A new button's click shares the decoded one: no device opened for it.
  auto again = audio->load(tap->file());
  ASSERT_TRUE(again);
  EXPECT_FALSE(isOpen());

  audio->setVolume(0.25f);
  audio->play(again.get());
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4);

  auto lines = traceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            json({{"t", 1000}, {"kind", "sound"}, {"file", tap->file()}, {"volume", 0.5}}));
  EXPECT_EQ(lines[1],
            json({{"t", 6000}, {"kind", "sound"}, {"file", tap->file()}, {"volume", 0.25}}));
}
