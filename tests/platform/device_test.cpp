// System information from the options, the device calls, and the language of a locale.
#include <gtest/gtest.h>
#include <stdlib.h>
#ifndef _WIN32
#include <sys/utsname.h>
#endif

#include <cstdio>
#include <nlohmann/json.hpp>

#include "backends/backends.h"
#include "backends/sdl/device_base.h"
#include "engine/clock.h"
#include "platform/files.h"
#include "platform/trace.h"
#include "scoped_env.h"
#include "scratch_dir.h"

using pf::Options;
using pf::SystemInfo;

namespace {

// The screen is a fixed portrait of 1080 by 2400; a test that needs another one overwrites width
// and height on the result.
Options optionsFor(const std::string& platform, const std::string& store, bool simulator,
                   const std::string& locale) {
  Options options;
  options.platform = platform;
  options.store = store;
  options.simulator = simulator;
  options.locale = locale;
  options.width = 1080;
  options.height = 2400;
  return options;
}

}  // namespace

TEST(SystemInfo, SimulatedPlatformsReportTheirOwnDevice) {
  struct Case {
    const char* platform;
    const char* store;
    bool simulator;
    const char* locale;
    const char* language;
    // 0 stands for a platform that is not Android; the loop also derives from it whether a version
    // code is expected.
    int apiLevel;
  };
  // The locales come bare, in capitals, with a region after an underscore or a hyphen, or with an
  // encoding. Each must shrink to its language in lower case: NL gives nl, and es-419 gives es.
  const Case cases[] = {
      {"android", "google", false, "de_DE.UTF-8", "de", 33},
      {"android", "amazon", true, "fr", "fr", 33},
      {"ios", "apple", false, "pt-BR", "pt", 0},
      {"html5", "none", false, "NL", "nl", 0},
      {"macos", "apple", true, "ja_JP", "ja", 0},
      {"win32", "none", false, "es-419", "es", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    SystemInfo info = pf::systemInfoFor(optionsFor(c.platform, c.store, c.simulator, c.locale));
    EXPECT_EQ(info.platform, c.platform);
    EXPECT_EQ(info.targetStore, c.store);
    EXPECT_EQ(info.environment, c.simulator ? "simulator" : "device");
    EXPECT_EQ(info.preferredLanguage, c.language);
    EXPECT_EQ(info.androidApiLevel, c.apiLevel);
    // This compares two truth values: the version code must be non-zero exactly when an API level
    // is expected, so the android rows need both and the other rows neither.
    EXPECT_EQ(info.androidAppVersionCode != 0, c.apiLevel != 0);
    EXPECT_EQ(info.pixelWidth, 1080);
    EXPECT_EQ(info.pixelHeight, 2400);
    EXPECT_FALSE(info.manufacturer.empty());
    EXPECT_FALSE(info.model.empty());
    EXPECT_FALSE(info.architecture.empty());
    EXPECT_FALSE(info.platformVersion.empty());
  }
  EXPECT_EQ(pf::systemInfoFor(optionsFor("android", "google", false, "en")).androidAppVersionCode,
            10213);
}

#ifdef _WIN32
// Windows names its version as major.minor.build and its processor as the other systems do.
TEST(SystemInfo, WithoutAPlatformTheMachineReportsItself) {
  SystemInfo info = pf::systemInfoFor(optionsFor("", "none", false, "en"));
  EXPECT_EQ(info.platform, "win32");
  EXPECT_EQ(info.environment, "device");
  EXPECT_EQ(info.architecture, "x86_64");
  int major = 0, minor = 0, build = 0;
  char rest = 0;
  // The %c after the third number catches anything left over: 10.0.19045 converts three items,
  // while 10.0.19045.1 would convert a fourth and fail the check.
  EXPECT_EQ(std::sscanf(info.platformVersion.c_str(), "%d.%d.%d%c", &major, &minor, &build, &rest),
            3)
      << info.platformVersion;
  EXPECT_GE(major, 6) << info.platformVersion;
  EXPECT_FALSE(info.manufacturer.empty());
  EXPECT_FALSE(info.model.empty());
  EXPECT_EQ(info.androidApiLevel, 0);
}
#else
TEST(SystemInfo, WithoutAPlatformTheMachineReportsItself) {
  utsname machine{};
  // uname is the yardstick for the architecture and the version, so the test fits whatever machine
  // runs it. Without its answer the comparisons below would mean nothing, hence the assertion.
  ASSERT_EQ(uname(&machine), 0);
  SystemInfo info = pf::systemInfoFor(optionsFor("", "none", false, "en"));
  EXPECT_EQ(info.platform, "linux");
  EXPECT_EQ(info.environment, "device");
  EXPECT_EQ(info.architecture, machine.machine);
  EXPECT_EQ(info.platformVersion, machine.release);
  EXPECT_FALSE(info.manufacturer.empty());
  EXPECT_FALSE(info.model.empty());
  EXPECT_EQ(info.androidApiLevel, 0);
}
#endif

TEST(SystemInfo, TheOrientationIsTheScreensAndThePixelSizeIsHeldInPortrait) {
  struct Case {
    int width, height;
    const char* orientation;
    int pixelWidth, pixelHeight;
  };
  // A screen wider than it is high is landscapeRight, and its sides change places for the pixel
  // size: 800 by 480 is reported as 480 by 800. A square screen counts as portrait.
  const Case cases[] = {
      {480, 800, "portrait", 480, 800},
      {800, 480, "landscapeRight", 480, 800},
      {2400, 1080, "landscapeRight", 1080, 2400},
      {600, 600, "portrait", 600, 600},
  };
  for (const auto& c : cases) {
    Options options = optionsFor("android", "google", false, "en");
    options.width = c.width;
    options.height = c.height;
    SystemInfo info = pf::systemInfoFor(options);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(info.orientation, c.orientation);
    EXPECT_EQ(info.pixelWidth, c.pixelWidth);
    EXPECT_EQ(info.pixelHeight, c.pixelHeight);
  }
}

#ifndef _WIN32
// The system's language from $LANG, as on Linux; Windows takes it from the user's settings.
TEST(SystemInfo, WithoutALocaleTheSystemLanguageCounts) {
  // LANGUAGE can name a preferred language on Linux too, so it is overridden for the whole test;
  // otherwise a value from the shell that started the test could decide the result.
  test::ScopedEnv language("LANGUAGE", nullptr);
  {
    test::ScopedEnv lang("LANG", "it_IT.UTF-8");
    EXPECT_EQ(pf::systemInfoFor(optionsFor("", "none", false, "")).preferredLanguage, "it");
    EXPECT_EQ(pf::systemInfoFor(optionsFor("", "none", false, "C")).preferredLanguage, "it")
        << "a locale without a language falls back to the system's";
  }
  test::ScopedEnv lang("LANG", "C");
  // Neither the options nor LANG names a language now, which leaves en as the last resort.
  EXPECT_EQ(pf::systemInfoFor(optionsFor("", "none", false, "")).preferredLanguage, "en");
}
#endif

TEST(SystemInfo, LanguageOfLocale) {
  // The language is what stands before the first underscore, hyphen, dot or at sign, in lower
  // case. It must be two letters: fil and 1a give an empty string, as C and POSIX do.
  const std::pair<const char*, const char*> cases[] = {
      {"de", "de"}, {"de_AT", "de"}, {"ZH-Hant", "zh"}, {"en.UTF-8", "en"}, {"sr@latin", "sr"},
      {"", ""},     {"C", ""},       {"POSIX", ""},     {"fil", ""},        {"1a", ""},
  };
  for (const auto& [locale, language] : cases) {
    EXPECT_EQ(pf::languageOfLocale(locale), language) << locale;
  }
}

TEST(Device, BothDevicesReportTheSameAndTraceAddresses) {
  ::test::ScratchDir dir;
  // This clock is never advanced, which is why the traced line below carries t 0.
  pf::Clock clock;
  pf::Trace trace(clock);
  trace.open(dir.file("trace.jsonl"));
  auto options = optionsFor("android", "google", true, "de");
  auto sdl = pf::makeSdlDevice(options, trace);
  auto recording = pf::makeRecordingDevice(options, trace);
  EXPECT_EQ(sdl->info().model, recording->info().model);
  EXPECT_EQ(sdl->info().preferredLanguage, recording->info().preferredLanguage);
  // Both answers come from the same kind of device, so it is the platform in the options that
  // decides: android has no audio session, ios has one.
  EXPECT_FALSE(recording->supportsAudioSession());
  EXPECT_TRUE(pf::makeRecordingDevice(optionsFor("ios", "apple", false, "en"), trace)
                  ->supportsAudioSession());

  recording->openUrl("https://example.com/privacy-policy/");
  auto lines = pf::Files::readLines(dir.file("trace.jsonl"));
  ASSERT_TRUE(lines);
  // Three devices have been made on this trace by now, so a single line also shows that making a
  // device traces nothing.
  ASSERT_EQ(lines->size(), 1u);
  EXPECT_EQ(
      nlohmann::json::parse(lines->front()),
      nlohmann::json({{"t", 0}, {"kind", "url"}, {"url", "https://example.com/privacy-policy/"}}));

  EXPECT_FALSE(recording->quitRequested());
  recording->requestQuit();
  EXPECT_TRUE(recording->quitRequested());
}

TEST(Device, MemoryFiguresFollowTheProcess) {
  pf::Clock clock;
  pf::Trace trace(clock);
  // The trace is never opened: the device needs one to be constructed, but the memory figures do
  // not depend on it.
  auto device = pf::makeRecordingDevice(optionsFor("", "none", false, "en"), trace);
  double before = device->heapMemoryKb();
  EXPECT_GT(before, 0);
  EXPECT_GE(device->textureMemoryMb(), 0);
  // 64 MiB, filled with ones so that every page is really written to; memory that is only reserved
  // need not show up in the figures of the process.
  std::vector<char> block(64 << 20, 1);
  // Its address escapes, or clang leaves the unused allocation out altogether.
  char* volatile escaped = block.data();
  // The block adds 65536 kB. The bound of 60000 leaves some room for memory that the process gives
  // back in the meantime.
  EXPECT_GE(device->heapMemoryKb() - before, 60000) << static_cast<int>(escaped[12345]);
}
