// The platform: its services built in order, and one frame's work.
#include "platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scroll_view.h"
#include "exit_signals.h"
#include "memory_reserve.h"

namespace pf {

namespace {

double unixTimeNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Opened before the services are built, so that they can trace from the start; the first
// line is the seed in use, so that any run can be replayed with --seed.
Trace& opened(Trace& trace, const std::string& path, uint64_t seed) {
  if (!path.empty() && !trace.open(path)) {
    std::fputs("cannot write the trace file ", stderr);
    std::fputs(path.c_str(), stderr);
    std::fputs("\n", stderr);
  }
  trace.write("seed", {{"seed", seed}});
  return trace;
}

}  // namespace

Platform::Platform(Options opts, const ServiceFactory& makeServices)
    : options(std::move(opts)),
      clock(options.epoch.value_or(unixTimeNow())),
      // Seeded here once: by --seed, or else by the start's second.
      random(options.seed.value_or(static_cast<uint64_t>(clock.epochSeconds()))),
      trace(clock),
      input(errors),
      files(options.resourcesDir, options.documentsDir, options.tempDir),
      // Callers keep the old file and play on; a failed save is at least on record.
      store(files,
            [this](const std::string& name) {
              trace.write("save-failed", {{"name", name}});
            }),
      timers(clock, errors),
      services(makeServices(options, opened(trace, options.trace, random.seed()), timers)),
      stage(*services.textLayout,
            ContentArea::forScreen(options.width, options.height, options.insets)),
      transitions(stage, clock, errors),
      scenes(stage, transitions, errors),
      screen(stage, timers, services.device.get()) {
  if (services.stackTrace) errors.setStackTrace(services.stackTrace);
  errors.setObserver([this](const std::string& text) { trace.write("error", {{"text", text}}); });
  scenes.setShownListener([this](const std::string& name) {
    trace.write("scene", {{"name", name}});
  });
}

Platform::~Platform() = default;

// Each completion runs guarded; after one that throws, the rest of the batch still arrives.
// The bound keeps a client that redelivers a failing completion from looping for ever.
void Platform::deliverHttpCompletions() {
  for (int attempts = http().pending() + 1; attempts > 0; --attempts) {
    bool threw = true;
    errors.guard([&] {
      http().deliverCompleted();
      threw = false;
    });
    if (!threw) return;
  }
}

std::optional<int> Platform::endStatus() {
  if (endStatus_) return endStatus_;
  if (memoryRanOut()) {
    // The reserve let the handler finish; the run ends before it needs more.
    std::fputs(kOutOfMemory, stderr);
    trace.write("error", {{"text", "out of memory"}});
    endStatus_ = 1;
  } else if (errors.fatal()) {
    endStatus_ = 1;
  } else if (device().quitRequested()) {
    trace.write("quit");
    endStatus_ = 0;
  }
  return endStatus_;
}

void Platform::tellParent(const std::string& message) {
  const std::string line = "brimble-binary: " + message + "\n";
  std::fputs(line.c_str(), stderr);
  trace.write("notice", {{"message", message}});
  if (!options.headless) alert().show("Brimble Binary", message, {"OK"}, nullptr);
}

void Platform::endWith(const std::string& message) {
  tellParent(message);
  endStatus_ = 1;
}

void Platform::signalExit(int signal) {
  int none = 0;
  exitSignal_.compare_exchange_strong(none, signal);
}

bool Platform::takeExitSignal() {
  const int signal = exitSignal_.load();
  if (signal == 0 || exitSignalTaken_) return false;
  exitSignalTaken_ = true;
  trace.write("signal", {{"name", ExitSignals::name(signal)}});
  return true;
}

Registration Platform::addFrameListener(std::function<void(long long nowMs)> listener) {
  const int handle = nextFrameListener_++;
  frameListeners_.emplace_back(handle, std::move(listener));
  return Registration([this, handle] { removeFrameListener(handle); });
}

void Platform::removeFrameListener(int handle) {
  std::erase_if(frameListeners_, [handle](const auto& entry) { return entry.first == handle; });
}

void Platform::runFrameListeners(long long nowMs) {
  // A listener may remove itself or another; the ones present at the start each run once.
  const auto listeners = frameListeners_;
  for (const auto& entry : listeners) {
    const bool present = std::any_of(frameListeners_.begin(), frameListeners_.end(),
                                     [&](const auto& e) { return e.first == entry.first; });
    if (present) errors.guard([&] { entry.second(nowMs); });
  }
}

void Platform::step(long long nowMs) {
  clock.advanceTo(nowMs);
  deliverHttpCompletions();
  timers.update(clock.nowMs());
  scenes.applyPending();
  transitions.update(clock.nowMs());
  stage.updateScrollViews(clock.nowMs());
  runFrameListeners(clock.nowMs());
  stage.collectGarbage();
  scenes.releaseRemoved();
}

bool Platform::wantsFrame() const {
  return continuousFrames_ || stage.needsRedraw() || transitions.running() ||
         stage.scrollViewsMoving() || scenes.hasPending();
}

}  // namespace pf
