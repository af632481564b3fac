// The platform's services, created together and handed to the app.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "alert.h"
#include "analytics_client.h"
#include "audio.h"
#include "engine/clock.h"
#include "engine/errors.h"
#include "engine/input.h"
#include "engine/registration.h"
#include "engine/renderer.h"
#include "engine/scene_manager.h"
#include "engine/stage.h"
#include "engine/text_layout.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "files.h"
#include "globals.h"
#include "http_client.h"
#include "json_store.h"
#include "options.h"
#include "random.h"
#include "screen_follower.h"
#include "system_info.h"
#include "trace.h"

namespace pf {

// The implementations a platform is built with: real ones for a window, recording ones for
// headless runs and tests.
struct Services {
  std::unique_ptr<TextLayout> textLayout;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Alert> alert;
  std::unique_ptr<Device> device;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<AnalyticsClient> analytics;
  // The stack at the point of a call, for the reports of errors that escape a handler.
  std::function<std::string()> stackTrace;
};

// Builds the services once the platform's trace and timers exist: most of them write to the
// trace, and the audio closes its device on a timer.
using ServiceFactory =
    std::function<Services(const Options& options, Trace& trace, Timers& timers)>;

class Platform {
 public:
  Platform(Options options, const ServiceFactory& makeServices);
  ~Platform();

  const Options options;
  Clock clock;
  Random random;
  Trace trace;
  ErrorSink errors;
  Globals globals;
  Input input;
  Files files;
  JsonStore store;
  Timers timers;
  Services services;
  Stage stage;
  Transitions transitions;
  SceneManager scenes;
  // The back ends report the screen's size and safe area here; the app follows it.
  ScreenFollower screen;

  TextLayout& textLayout() { return *services.textLayout; }
  Audio& audio() { return *services.audio; }
  Alert& alert() { return *services.alert; }
  Device& device() { return *services.device; }
  HttpClient& http() { return *services.http; }
  AnalyticsClient& analytics() { return *services.analytics; }
  // The renderer of the loop that runs this platform; none in in-process tests.
  Renderer* renderer = nullptr;

  // One frame's work at clock time nowMs: HTTP completions, timers, pending scene changes,
  // transitions, scroll views, frame listeners, then the objects removed meanwhile are destroyed
  // and after them the scenes removed.
  void step(long long nowMs);
  // True when the next frame must be drawn (a change, a running transition or scroll, also one
  // that a handler started since the last step).
  bool wantsFrame() const;
  // A frame-hungry tool (the performance meter) asks for every frame while it runs.
  void setContinuousFrames(bool on) { continuousFrames_ = on; }
  // Whether the run must end now: 1 after an unhandled error, 0 once the app asked to quit
  // (traced once as "quit"); nothing while it runs on. The loops ask after every handler.
  std::optional<int> endStatus();
  // A fault outside the game's world that a parent must hear of (no folder to keep progress in,
  // a missing resource): on standard error and in the trace ("notice" {message}), and in a
  // window as a native alert as well.
  void tellParent(const std::string& message);
  // As tellParent, then the run ends with status 1.
  void endWith(const std::string& message);
  // A signal that asks the run to end, from any thread (the signal watcher's): the first counts.
  void signalExit(int signal);
  // True once, on the loop's thread, when a signal has asked the run to end; traces "signal"
  // {name} then. The loop runs its exit as for a window's close: the app's exit event, then
  // the end.
  bool takeExitSignal();
  // Called with the clock time at the end of every step, each guarded, while its handle lives.
  [[nodiscard]] Registration addFrameListener(std::function<void(long long nowMs)> listener);

 private:
  void removeFrameListener(int handle);
  void deliverHttpCompletions();
  void runFrameListeners(long long nowMs);
  bool continuousFrames_ = false;
  std::optional<int> endStatus_;
  std::atomic<int> exitSignal_{0};
  bool exitSignalTaken_ = false;
  int nextFrameListener_ = 1;
  std::vector<std::pair<int, std::function<void(long long)>>> frameListeners_;
};

}  // namespace pf
