// The shell after start-up: unhandled errors reported without the build root, stray global
// names reported every five minutes, the analytics stamp moved on, the developer meter placed.
#include "shell.h"

#include <algorithm>

#include "app_fixture.h"
#include "backends/sdl/device_base.h"
#include "engine/shapes.h"
#include "mod/analytics.h"

namespace bb {
namespace {

class ShellTest : public test::AppFixture {
 protected:
  // With an endpoint, as a build that names one (the recording client posts nowhere).
  void startShell(pf::Options options = {}, bool performanceMeter = false) {
    if (options.analyticsUrl.empty()) options.analyticsUrl = "http://127.0.0.1:9";
    createApp(std::move(options));
    app_->config.developer.isTestModePerformance = performanceMeter;
    shell_ = std::make_unique<Shell>(*app_);
    shell_->start();
  }
  void TearDown() override {
    shell_.reset();
    AppFixture::TearDown();
  }
  // Moves the clock on in steps of at most step ms up to ms.
  void runTo(long long ms, long long step = 16) {
    for (long long t = now_ + step; t < ms; t += step) stepTo(t);
    stepTo(ms);
    now_ = ms;
  }
  // Every event record in the batch files, as "key: value".
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const std::string& name : documentNames()) {
      if (name.rfind("analytics_", 0) != 0) continue;
      const nlohmann::json batch = readDocument(name);
      for (const auto& [key, record] : batch["times"].items())
        out.push_back(record["key_value"].get<std::string>() + ": " +
                      record["value"].get<std::string>());
    }
    return out;
  }

  std::unique_ptr<Shell> shell_;
  long long now_ = 0;
};

TEST(ShellErrorText, MessageStackAndFileNamesOnly) {
  struct Case {
    std::string message, stack, root, expected;
  };
  const Case cases[] = {
      {"boom at /b/root/src/a.cpp:3", "/b/root/src/a.cpp:3\n/b/root/src/b.cpp:9", "/b/root",
       "boom at a.cpp:3 a.cpp:3\nb.cpp:9"},
      {"plain", "trace", "/b/root", "plain trace"},
      {"", "", "/b/root", "nil nil"},
      {"a /b/root", "t", "", "a root t"},
      // A literal match of the root: no pattern characters in the path.
      {"x /b.root/y /b/root/z", "", "/b.root", "x y z nil"},
      // A desktop stack: the user's folders and the load addresses go, offsets stay.
      {"oops",
       "stack traceback:\n\t/home/anna/bin/brimble-binary(_ZN2bb4Game3tapEv+0x1a) [0x55d4c2a1f3a]"
       "\n\t/lib/x86_64-linux-gnu/libc.so.6(+0x271ca) [0x7f3b2c0271ca]",
       "/b/root",
       "oops stack traceback:\n\tbrimble-binary(_ZN2bb4Game3tapEv+0x1a)\n\tlibc.so.6(+0x271ca)"},
      // A browser's stack: the page's address goes, the script's name stays.
      {"bad", "at f (http://127.0.0.1:8000/game/brimble-binary.js:1:2345) at 0x00abcdef12", "",
       "bad at f (brimble-binary.js:1:2345) at "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shell::cleanErrorText({c.message, c.stack}, c.root), c.expected) << c.message;
}

TEST_F(ShellTest, AnUncaughtErrorIsReportedWithoutTheBuildRootAndTheAppRunsOn) {
  startShell();
  const std::string root = app_->vars.appRootPath;
  ASSERT_FALSE(root.empty());
  bool after = false;
  const pf::Timer failing = platform_->timers.performWithDelay(100, [&](const pf::TimerEvent&) {
    throw std::runtime_error("failed in " + root + "/src/x.cpp and " + root + "/src/y.cpp");
  });
  const pf::Timer later =
      platform_->timers.performWithDelay(200, [&](const pf::TimerEvent&) { after = true; });
  runTo(300);
  EXPECT_TRUE(after);
  const std::vector<std::string> reported = events();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].rfind("error: failed in x.cpp and y.cpp ", 0), 0u) << reported[0];
  EXPECT_EQ(reported[0].find(root), std::string::npos) << reported[0];
  EXPECT_FALSE(platform_->errors.fatal());
}

TEST_F(ShellTest, StrayGlobalsAreReportedEveryFiveMinutesNeverBefore) {
  startShell();
  platform_->globals.set("stray", "42");
  runTo(299000, 1000);
  EXPECT_TRUE(events().empty());
  runTo(300000);
  EXPECT_EQ(events(), std::vector<std::string>{"leak: stray-42"});
  runTo(600000, 1000);
  EXPECT_EQ(events(), (std::vector<std::string>{"leak: stray-42", "leak: stray-42"}));
}

TEST_F(ShellTest, EachDeliveryMovesTheStampToNowPlusThirty) {
  startShell();
  const long long launch = static_cast<long long>(platform_->clock.epochSeconds());
  EXPECT_EQ(app_->vars.analyticsDateToUse, launch);
  runTo(29000, 1000);
  EXPECT_EQ(app_->vars.analyticsDateToUse, launch);
  runTo(30000);
  EXPECT_EQ(app_->vars.analyticsDateToUse,
            static_cast<long long>(platform_->clock.epochSeconds()) + 30);
}

TEST_F(ShellTest, ThePerformanceMeterSitsAtTheContentCentreAboveTheBottom) {
  for (const auto& [width, height] : {std::pair{480, 800}, std::pair{1600, 1200}}) {
    pf::Options options;
    options.width = width;
    options.height = height;
    startShell(options, true);
    pf::DisplayObject* meter = nullptr;
    for (const auto& child : platform_->stage.root().children())
      if (auto* g = dynamic_cast<pf::Group*>(child.get());
          g && g->numChildren() == 2 && dynamic_cast<pf::TextObject*>(&g->child(1)))
        meter = g;
    ASSERT_NE(meter, nullptr) << width;
    EXPECT_FLOAT_EQ(meter->x(), 240) << width;
    EXPECT_FLOAT_EQ(meter->y(), app_->vars.deviceHeight - 30) << width;
    TearDown();
  }
}

// The device reports in the batch files, as "orientation screen_actual", in time order.
std::vector<std::string> deviceReports(const std::vector<nlohmann::json>& batches) {
  std::vector<std::pair<std::string, std::string>> keyed;
  for (const nlohmann::json& batch : batches)
    for (const auto& [key, record] : batch["times"].items())
      keyed.emplace_back(key, record["orientation"].get<std::string>() + " " +
                                  record["screen_actual"].get<std::string>());
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> out;
  for (const auto& entry : keyed) out.push_back(entry.second);
  return out;
}

// The report goes again once per turn of the orientation, with the new size; a resize that
// keeps it, or one undone before it settles, sends none.
TEST_F(ShellTest, TheDeviceReportGoesAgainOnlyWhenTheOrientationTurns) {
  startShell();
  runTo(2100);
  const auto reports = [this] {
    std::vector<nlohmann::json> batches;
    for (const std::string& name : documentNames())
      if (name.rfind("device_", 0) == 0) batches.push_back(readDocument(name));
    return deviceReports(batches);
  };
  ASSERT_EQ(reports(), std::vector<std::string>{"portrait 480x800"});
  const auto resize = [this](int w, int h) {
    platform_->screen.resized(w, h);
    runTo(now_ + 1000, 100);
  };
  resize(600, 1200);
  EXPECT_EQ(reports().size(), 1u) << "still upright";
  EXPECT_EQ(platform_->scenes.currentName(), "scene.menu");
  EXPECT_FLOAT_EQ(app_->vars.deviceHeight, 960);
  resize(844, 390);
  resize(1366, 768);
  platform_->screen.resized(390, 844);
  runTo(now_ + 100);
  platform_->screen.resized(1366, 768);
  runTo(now_ + 1000, 100);
  EXPECT_EQ(reports(), (std::vector<std::string>{"portrait 480x800", "landscapeRight 1732x800"}));
  resize(390, 844);
  EXPECT_EQ(reports().back(), "portrait 480x1039");
  EXPECT_EQ(reports().size(), 3u);
}

TEST_F(ShellTest, PlatformSetUpFollowsTheBuildAndIsSkippedInTheSimulator) {
  struct Case {
    const char* platform;
    const char* store;
    bool simulator;
    // The set-up calls, in order, besides the status bar and the language.
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"android", "google", false, {"setMultitouch true", "setSystemBarMode immersiveSticky"}},
      {"android", "google", true, {}},
      {"ios",
       "apple",
       false,
       {"setMultitouch true", "setAudioSessionAmbient", "includeInBackup settings.json",
        "includeInBackup stats.json"}},
      {"html5",
       "none",
       false,
       {"setMultitouch true", "setShaderVerbose true", "setCursorVisible true"}},
      {"linux", "none", false, {"setMultitouch true"}},
  };
  for (const Case& c : cases) {
    pf::Options options;
    options.platform = c.platform;
    options.store = c.store;
    options.simulator = c.simulator;
    startShell(options);
    std::vector<std::string> setUp;
    const std::string docs = (dir_ / "documents").generic_string() + "/";
    for (std::string call : static_cast<pf::DeviceBase&>(platform_->device()).calls()) {
      if (call.rfind("setStatusBarHidden", 0) == 0 || call.rfind("setLanguage", 0) == 0) continue;
      if (const size_t at = call.find(docs); at != std::string::npos) call.erase(at, docs.size());
      setUp.push_back(call);
    }
    EXPECT_EQ(setUp, c.expected) << c.platform << (c.simulator ? " simulator" : "");
    TearDown();
  }
}

}  // namespace
}  // namespace bb
