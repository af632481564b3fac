// The web's window run. The browser drives the loop: an iteration at every animation frame while
// something changes, a timeout until the next timer when only timers are due, and no iteration
// at all while nothing is due, until input or a completion wakes it. The page's life (hidden,
// shown, closed) becomes app events at once; every change to the documents goes back to the
// browser's storage; the page's safe-area insets become the content area's, unless the address
// names its own; the page lays inputs over the text fields; the page's test interface reads the
// display tree and the documents.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

#include "backends/backends.h"
#include "backends/headless/dump.h"
#include "backends/sdl/sdl_event_loop.h"
#include "backends/window_run.h"
#include "page_text_fields.h"
#include "picture_tasks.h"
#include "web_alert.h"
#include "web_device.h"
#include "web_wake.h"

namespace pf {

namespace {

const char kTitle[] = "Brimble Binary";

// The options that mean something on a page; the rest (directories, headless runs, the trace,
// the screen size, which follows the window) stay with the desktop.
const std::set<std::string> kAddressOptions = {"locale",   "seed",  "epoch",     "analytics-url",
                                               "platform", "store", "simulator", "insets"};

EM_JS(char*, pageQuery, (), { return allocateUTF8(location.search || ""); });
EM_JS(int, pageWidth, (),
      { return Math.max(1, Math.round(Module.canvas.clientWidth || innerWidth)); });
EM_JS(int, pageHeight, (),
      { return Math.max(1, Math.round(Module.canvas.clientHeight || innerHeight)); });
EM_JS(void, pageDocumentsChanged, (const char* path),
      { Module.brimblePage.documentsChanged(UTF8ToString(path)); });
EM_JS(void, pageShowClosed, (), { Module.brimblePage.showClosed(); });
EM_JS(void, pageStarted, (), { Module.brimblePage.started(); });
EM_JS(void, pageFirstFrame, (), { Module.brimblePage.firstFrame(); });
// The resource files still on their way to the file system, one path a line.
EM_JS(char*, pageArriving, (), { return allocateUTF8(Module.brimblePage.arriving().join("\n")); });
// The screen's safe-area inset on one side (0 top, 1 left, 2 bottom, 3 right) in CSS pixels.
EM_JS(double, pageSafeInset, (int side), {
  const insets = Module.brimblePage.safeInsets ? Module.brimblePage.safeInsets() : null;
  return insets ? Number(insets[side]) || 0 : 0;
});

std::set<std::string> arrivingFiles() {
  char* text = pageArriving();
  std::set<std::string> paths;
  for (const char *at = text, *end; at && *at; at = *end ? end + 1 : end) {
    end = std::strchr(at, '\n');
    if (!end) end = at + std::strlen(at);
    paths.emplace(at, end);
  }
  free(text);
  return paths;
}

Insets pageSafeInsets() {
  return {static_cast<float>(pageSafeInset(0)), static_cast<float>(pageSafeInset(1)),
          static_cast<float>(pageSafeInset(2)), static_cast<float>(pageSafeInset(3))};
}

// Insets the page could not read count as none.
Insets sane(Insets pixels) {
  const auto side = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
  return {side(pixels.top), side(pixels.left), side(pixels.bottom), side(pixels.right)};
}

// The loop's three ways of waiting for its next iteration.
enum class Pace { Frames, Timeout, Asleep };

class WebRun {
 public:
  // Start-up goes in steps, each a task of its own once the page has painted, so that the
  // page's cover is drawn and answers while the game starts: the canvas's WebGL context and
  // renderer, then the app.
  WebRun(std::unique_ptr<Platform> platform, AppStart start)
      : platform_(std::move(platform)),
        start_(std::move(start)),
        loop_(*platform_, true),
        textFields_(platform_->stage) {
    current_ = this;
    Files::setChangeListener([](const std::string& path) { pageDocumentsChanged(path.c_str()); });
    Files::setArriving(arrivingFiles());
    afterPaint([](WebRun& run) { run.makeRenderer(); });
  }

  static WebRun* current() { return current_; }
  bool started() const { return started_; }

  void wake() {
    if (pace_ == Pace::Frames || ended_ || !started_) return;
    pace_ = Pace::Frames;
    emscripten_pause_main_loop();
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    emscripten_resume_main_loop();
  }

  // The page's life: hidden is a suspend, shown a resume, closed an exit, each handled now,
  // since a hidden page gets no animation frames.
  void lifecycle(SystemEventType type) {
    if (ended_) return;
    // Still starting: a close ends the start; the app shows itself to a page as it is then.
    if (!started_) {
      if (type == SystemEventType::Exit) end();
      return;
    }
    if (type == SystemEventType::Suspend && suspended_) return;
    if (type == SystemEventType::Resume && !suspended_) return;
    suspended_ = type == SystemEventType::Suspend;
    platform_->input.dispatchSystem(SystemEvent{type});
    if (type == SystemEventType::Exit) {
      end();
    } else if (ended()) {
      end();
    } else {
      wake();
    }
  }

  // The screen's safe-area insets in CSS pixels, as the page reads them after every change of
  // size; they settle with the size.
  void setScreenInsets(Insets pixels) {
    if (platform_->options.insetsGiven || ended_) return;
    platform_->screen.setInsets(sane(pixels));
    wake();
  }

  // The page's tests move the game's time on instead of waiting for it.
  void skipAhead(long long ms) {
    if (ended_ || !started_) return;
    loop_.skipAhead(ms);
    wake();
  }

  // A resource file has come into the file system: shown wherever it is wanted.
  void resourceArrived(const std::string& path) {
    Files::setArriving(arrivingFiles());
    if (!renderer_) return;
    renderer_->pictureArrived(path);
    wake();
  }

  nlohmann::json dump() {
    nlohmann::json out = dumpStage(platform_->stage, platform_->scenes.currentName(),
                                   platform_->clock.nowMs(), platform_->clock.epochSeconds());
    // Content units to CSS pixels; the page adds where the canvas lies.
    const ContentArea& area = platform_->stage.contentArea();
    out["canvas"] = {
        {"x", area.originX},
        {"y", area.originY},
        {"scale", area.scale},
        {"insets", {area.insets.top, area.insets.left, area.insets.bottom, area.insets.right}}};
    // A page's test cannot tell a tween about to move from a screen at rest by the objects
    // alone: a frame may come late on a busy machine.
    out["transitions_running"] = platform_->transitions.running();
    return out;
  }

 private:
  static void frame(void* self) { static_cast<WebRun*>(self)->iterate(); }

  // Runs step in a task of its own after the page's next paint: a timeout set in an animation
  // frame comes after that frame is drawn.
  void afterPaint(void (*step)(WebRun&)) {
    step_ = step;
    emscripten_request_animation_frame(
        [](double, void* self) -> EM_BOOL {
          emscripten_async_call(
              [](void* self) {
                auto& run = *static_cast<WebRun*>(self);
                if (!run.ended_) run.step_(run);
              },
              self, 0);
          return EM_FALSE;
        },
        this);
  }

  void makeRenderer() {
    renderer_ = std::make_unique<web::PictureTasks>(makeWindowRenderer(
        platform_->stage, kTitle, platform_->options.width, platform_->options.height));
    platform_->renderer = renderer_.get();
    afterPaint([](WebRun& run) { run.startGame(); });
  }

  void startGame() {
    // Before the app starts, which reads the insets as it lays out its screens.
    if (!platform_->options.insetsGiven) {
      platform_->screen.setInsets(sane(pageSafeInsets()));
      platform_->screen.settleNow();
    }
    SDL_AddEventWatch(&WebRun::watch, this);
    app_ = startApp(*platform_, start_);
    started_ = true;
    emscripten_set_main_loop_arg(&WebRun::frame, this, 0, false);
    pageStarted();
  }

  // SDL calls this as each event is queued, from the browser's own event handlers. The marker
  // that SDL queues at every poll is no news; waking for it would keep the loop busy for ever.
  static int watch(void* self, SDL_Event* event) {
    if (event->type != SDL_POLLSENTINEL) static_cast<WebRun*>(self)->wake();
    return 0;
  }

  void iterate() {
    for (auto& answer : takeAlertAnswers()) platform_->errors.guard(answer);
    if (ended() || !loop_.iterate()) {
      end();
      return;
    }
    textFields_.report();
    // The first iteration draws the first frame; the page's figures count from it.
    if (!firstFrameDrawn_) {
      firstFrameDrawn_ = true;
      pageFirstFrame();
    }
    const std::optional<int> wait = loop_.idleWaitMs();
    const Pace pace = !wait ? Pace::Asleep : *wait == 0 ? Pace::Frames : Pace::Timeout;
    if (pace == Pace::Asleep) {
      emscripten_pause_main_loop();
    } else if (pace == Pace::Frames) {
      if (pace_ != Pace::Frames) emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    } else {
      emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, *wait);
    }
    pace_ = pace;
  }

  bool ended() { return platform_->endStatus().has_value(); }

  // The app has ended (its quit, the page's close or an unhandled error): the loop stops, the
  // app goes before the platform, and the page says it has closed.
  void end() {
    if (ended_) return;
    ended_ = true;
    emscripten_cancel_main_loop();
    SDL_DelEventWatch(&WebRun::watch, this);
    app_.reset();
    platform_->renderer = nullptr;
    textFields_.clear();
    pageShowClosed();
  }

  static inline WebRun* current_ = nullptr;
  std::unique_ptr<Platform> platform_;
  AppStart start_;
  void (*step_)(WebRun&) = nullptr;
  SdlEventLoop loop_;
  web::PageTextFields textFields_;
  std::unique_ptr<Renderer> renderer_;
  std::shared_ptr<void> app_;
  Pace pace_ = Pace::Frames;
  bool suspended_ = false;
  bool ended_ = false;
  bool started_ = false;
  bool firstFrameDrawn_ = false;
};

}  // namespace

std::optional<Options> runOptions(int, char**, std::string&) {
  char* query = pageQuery();
  std::vector<std::string> problems;
  Options options = optionsFromAddress(query ? query : "", kAddressOptions, problems);
  free(query);
#ifndef NDEBUG
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
#endif
  // The canvas fills the page; its size in CSS pixels is the screen's.
  options.width = pageWidth();
  options.height = pageHeight();
  options.documentsDir = "/documents";
  options.tempDir = "/tmp";
  options.resourcesDir = "/resources";
  return options;
}

void openAtRememberedSize(Options&) {}

// The page's canvas is the display.
std::string displayProblem() { return {}; }

void addWindowServices(Services& services, const Options& options, Trace& trace, Timers& timers) {
  services.alert = makeWebAlert(trace);
  services.audio = makeSdlAudio(trace, timers);
  services.device = makeWebDevice(options, trace);
}

// The page's own tab lock keeps a second tab from starting, so no folder is ever held
// elsewhere here; what the run printed reaches the console.
void alertBeforeRun(const std::string&) {}

// The run lives as long as the page: the browser calls it back after this returns.
int runWindow(std::unique_ptr<Platform> platform, const AppStart& start) {
  new WebRun(std::move(platform), start);
  return 0;
}

void web::wakeLoop() {
  if (WebRun* run = WebRun::current()) run->wake();
}

}  // namespace pf

// The page's calls into the run.
extern "C" {

EMSCRIPTEN_KEEPALIVE void brimble_page_hidden(int hidden) {
  if (auto* run = pf::WebRun::current())
    run->lifecycle(hidden ? pf::SystemEventType::Suspend : pf::SystemEventType::Resume);
}

EMSCRIPTEN_KEEPALIVE void brimble_safe_insets(double top, double left, double bottom,
                                              double right) {
  if (auto* run = pf::WebRun::current())
    run->setScreenInsets({static_cast<float>(top), static_cast<float>(left),
                          static_cast<float>(bottom), static_cast<float>(right)});
}

EMSCRIPTEN_KEEPALIVE void brimble_page_closed() {
  if (auto* run = pf::WebRun::current()) run->lifecycle(pf::SystemEventType::Exit);
}

// Moves the game's clock forward by ms, never back, an hour at most: what a page's test waits
// for comes now.
// A resource file that came after the start is in the file system now.
EMSCRIPTEN_KEEPALIVE void brimble_resource_arrived(const char* path) {
  if (auto* run = pf::WebRun::current(); run && path) run->resourceArrived(path);
}

EMSCRIPTEN_KEEPALIVE void brimble_advance(double ms) {
  auto* run = pf::WebRun::current();
  if (run && ms >= 1) run->skipAhead(static_cast<long long>(std::min(ms, 3.6e6)));
}

// The harness's dump of the display tree as JSON text; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* brimble_dump() {
  // Nothing to show before the app has started.
  auto* run = pf::WebRun::current();
  const std::string text = run && run->started() ? run->dump().dump() : "null";
  char* out = static_cast<char*>(malloc(text.size() + 1));
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}
}
