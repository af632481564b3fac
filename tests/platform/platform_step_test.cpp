// The platform's construction from options and one frame's work, in its order.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/recording_http_client.h"
#include "engine/scroll_view.h"
#include "fake_text_layout.h"
#include "platform/platform.h"
#include "scratch_dir.h"
#include "trace_lines.h"

namespace pf {
namespace {

// Only the services that a frame's step uses: text measuring and HTTP.
Services stepServices(const Options&, Trace& trace, Timers&) {
  Services s;
  s.textLayout = std::make_unique<test::FakeTextLayout>();
  s.http = std::make_unique<RecordingHttpClient>(trace);
  return s;
}

// Gives each test a new Platform with a fixed seed and epoch and a trace file of its own. Time
// stands still until a test calls step with the milliseconds since the start, so the test decides
// what is due.
class PlatformStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tracePath = traceDir.file("trace.jsonl");
    Options options;
    options.seed = 7;
    options.epoch = 1700000000;
    options.trace = tracePath;
    platform = std::make_unique<Platform>(options, stepServices);
    platform->errors.setListener([](const ErrorEvent&) { return true; });
  }
  // Ends the platform while traceDir still exists; the directory goes later, with the fixture's
  // members.
  void TearDown() override { platform.reset(); }
  // The cast holds only because stepServices puts a RecordingHttpClient there; the two must change
  // together.
  RecordingHttpClient& http() { return static_cast<RecordingHttpClient&>(platform->http()); }
  // Read while the platform is still running, so it counts on trace lines reaching the file as
  // they are written.
  std::vector<nlohmann::json> traceLines() { return ::test::readTraceLines(tracePath); }

  ::test::ScratchDir traceDir{"bb_platform_step"};
  std::string tracePath;
  std::unique_ptr<Platform> platform;
};

class LoggingScene : public Scene {
 public:
  explicit LoggingScene(std::vector<std::string>& log) : log_(log) {}
  void show(ScenePhase p) override {
    if (p == ScenePhase::Did) log_.push_back("scene");
  }

 private:
  // A vector local to the test, which the scene can outlast until TearDown, so a destructor here
  // must not log.
  std::vector<std::string>& log_;
};

TEST_F(PlatformStepTest, OptionsGiveTheSeedAndTheEpoch) {
  EXPECT_EQ(platform->random.seed(), 7u);
  EXPECT_DOUBLE_EQ(platform->clock.epochSeconds(), 1700000000);
  platform->step(1500);
  EXPECT_DOUBLE_EQ(platform->clock.epochSeconds(), 1700000001.5);

  Platform unseeded(Options{}, stepServices);
  const double now =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Without an epoch the clock starts at the system's time; 60 seconds leave room for a slow run.
  EXPECT_NEAR(unseeded.clock.epochSeconds(), now, 60);
}

// Makes five things fall due in one step to fix their order. The HTTP handler asks for the scene,
// yet the timer logs before it, so gotoScene only requests the change. The timer removes doomed,
// yet its destruction comes after the transition: removed objects live until the step's end.
TEST_F(PlatformStepTest, OneStepRunsHttpTimersSceneChangeTransitionsThenCollects) {
  std::vector<std::string> log;
  platform->scenes.registerScene("scene.menu", [&] { return std::make_unique<LoggingScene>(log); });
  auto* doomed = platform->stage.root().add<RectObject>(10, 10);
  auto* moving = platform->stage.root().add<RectObject>(10, 10);
  const int observer = platform->stage.addDestroyObserver([&](DisplayObject& o) {
    if (&o == doomed) log.push_back("destroyed");
  });
  TweenParams p;
  p.timeMs = 100;
  p.x = 50;
  p.onComplete = [&] { log.push_back("transition"); };
  platform->transitions.to(*moving, p);
  const Timer timer = platform->timers.performWithDelay(100, [&](const TimerEvent&) {
    log.push_back("timer");
    doomed->removeSelf();
  });
  platform->http().post({"https://example.invalid/v3/", {}, "{}", "", 1000},
                        [&](const HttpResponse&) {
                          log.push_back("http");
                          platform->scenes.gotoScene("scene.menu");
                        });
  // At 50 ms the timer and the transition have half their 100 ms left and the request has no
  // answer, so nothing may run.
  platform->step(50);
  EXPECT_TRUE(log.empty());
  http().respond(0, HttpResponse{false, 200, ""});
  platform->step(100);
  EXPECT_EQ(log, (std::vector<std::string>{"http", "timer", "scene", "transition", "destroyed"}));
  // The stage outlives this body: its observer must not reach the locals afterwards.
  platform->stage.removeDestroyObserver(observer);
}

TEST_F(PlatformStepTest, ThrowingHttpCompletionLetsTheOthersArriveInTheSameStep) {
  int delivered = 0;
  for (int i = 0; i < 3; ++i)
    platform->http().post({"https://example.invalid/v3/", {}, "{}", "", 1000},
                          [&, i](const HttpResponse&) {
                            // Counted before the throw, so the total of 3 includes the failing
                            // callback. The index is captured by value because the loop variable
                            // is gone when the answers arrive.
                            ++delivered;
                            if (i == 0) throw std::runtime_error("bad answer");
                          });
  for (size_t i = 0; i < 3; ++i) http().respond(i, HttpResponse{false, 200, ""});
  platform->step(16);
  EXPECT_EQ(delivered, 3);
  EXPECT_EQ(platform->http().pending(), 0);
}

TEST_F(PlatformStepTest, ScenesShownAndErrorsGoToTheTrace) {
  std::vector<std::string> log;
  platform->scenes.registerScene("scene.menu", [&] { return std::make_unique<LoggingScene>(log); });
  platform->scenes.gotoScene("scene.menu");
  const Timer throwing = platform->timers.performWithDelay(
      300, [](const TimerEvent&) { throw std::runtime_error("missing key TXT_NONE"); });
  platform->step(16);
  platform->step(300);
  const auto lines = traceLines();
  // The seed line from construction is at index 0; the scene change at 16 ms and the timer's error
  // at 300 ms follow.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], (nlohmann::json{{"t", 16}, {"kind", "scene"}, {"name", "scene.menu"}}));
  EXPECT_EQ(lines[2],
            (nlohmann::json{{"t", 300}, {"kind", "error"}, {"text", "missing key TXT_NONE"}}));
}

// The seed comes first, so that a run can be replayed; without --seed it is the start's second.
TEST_F(PlatformStepTest, TheTraceStartsWithTheSeedInUse) {
  EXPECT_EQ(traceLines().front(), (nlohmann::json{{"t", 0}, {"kind", "seed"}, {"seed", 7}}));
  Options options;
  options.epoch = 1700000123.5;
  Platform unseeded(options, stepServices);
  // The epoch's fraction is dropped: 1700000123.5 gives 1700000123.
  EXPECT_EQ(unseeded.random.seed(), 1700000123u);
}

TEST_F(PlatformStepTest, FramesAreWantedOnlyWhileSomethingChangesOrMoves) {
  // Stands in for one turn of a frame loop: step, then report the stage as drawn.
  auto settle = [&](long long ms) {
    platform->step(ms);
    platform->stage.markDrawn();
  };
  settle(0);
  EXPECT_FALSE(platform->wantsFrame());

  auto* rect = platform->stage.root().add<RectObject>(10, 10);
  EXPECT_TRUE(platform->wantsFrame());
  // Clears the change made by adding the rectangle, so the next true can come only from the
  // transition, which wants frames even during its 50 ms delay.
  platform->stage.markDrawn();
  TweenParams p;
  p.timeMs = 100;
  p.delayMs = 50;
  p.alpha = 0;
  platform->transitions.to(*rect, p);
  EXPECT_TRUE(platform->wantsFrame());
  // 200 ms lies past the delay and the run, 50 + 100 = 150, so nothing moves any more.
  settle(200);
  EXPECT_FALSE(platform->wantsFrame());

  platform->scenes.registerScene("scene.game", [] { return std::make_unique<Scene>(); });
  platform->scenes.gotoScene("scene.game");
  EXPECT_TRUE(platform->wantsFrame());
  settle(216);
  EXPECT_FALSE(platform->wantsFrame());

  platform->setContinuousFrames(true);
  EXPECT_TRUE(platform->wantsFrame());
  platform->setContinuousFrames(false);
  EXPECT_FALSE(platform->wantsFrame());
}

TEST_F(PlatformStepTest, ScrollViewsInTheTreeMoveWithTheSteps) {
  ScrollViewOptions options;
  options.width = 200;
  options.height = 300;
  // The group puts the view below the root's own children, so the steps must search deeper in the
  // tree for it.
  auto* holder = platform->stage.root().add<Group>();
  auto* view = holder->add<ScrollView>(options);
  view->content().add<RectObject>(200, 2000)->setAnchor(0, 0);
  platform->step(0);
  // The position is positive while scrollY runs negative: 500 over 300 ms ends at -500, which the
  // 2000-high content allows in a 300-high view.
  view->scrollToPosition(500, 300);
  platform->step(100);  // the scroll starts with the first step after it is asked for
  platform->step(200);
  EXPECT_LT(view->scrollY(), 0);
  EXPECT_GT(view->scrollY(), -500);
  EXPECT_TRUE(platform->wantsFrame());
  platform->step(1000);
  EXPECT_FLOAT_EQ(view->scrollY(), -500);
  platform->step(1016);
  platform->stage.markDrawn();
  EXPECT_FALSE(platform->wantsFrame());

  // Asked for by a handler between two steps, on a screen that has nothing else to draw.
  view->scrollToPosition(0, 300);
  EXPECT_TRUE(platform->wantsFrame());
}

TEST_F(PlatformStepTest, FrameListenersRunEveryStepUntilRemovedEvenFromInside) {
  std::vector<long long> a, b;
  Registration handleB;
  const Registration handleA = platform->addFrameListener([&](long long now) { a.push_back(now); });
  handleB = platform->addFrameListener([&](long long now) {
    b.push_back(now);
    // Removes the listener during its own call: it still records 32 but is not called at 48.
    if (now >= 32) handleB.reset();
  });
  Registration throwing =
      platform->addFrameListener([](long long) { throw std::runtime_error("x"); });
  for (long long t : {16, 32, 48}) platform->step(t);
  throwing.reset();
  EXPECT_EQ(a, (std::vector<long long>{16, 32, 48}));
  EXPECT_EQ(b, (std::vector<long long>{16, 32}));
}

}  // namespace
}  // namespace pf
