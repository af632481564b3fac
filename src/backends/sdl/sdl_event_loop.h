// The window run's event loop: SDL events in, steps and frames out. Input is handled as it
// arrives and its frame presented at once, presents at most one per 1/60 s on the desktop; one
// step and frame per animation frame where the browser drives the loop.
#pragma once

#include <chrono>
#include <optional>

#include "engine/events.h"

union SDL_Event;

namespace pf {

class Platform;

class SdlEventLoop {
 public:
  // Starts SDL's video and event subsystems (before the window is created). A browser-driven
  // loop steps at every iteration (the browser paces them at the display's rate) and is woken
  // by HTTP completions, so it never polls for them.
  explicit SdlEventLoop(Platform& platform, bool browserDriven = false);
  ~SdlEventLoop();
  SdlEventLoop(const SdlEventLoop&) = delete;
  SdlEventLoop& operator=(const SdlEventLoop&) = delete;

  // One pass that never blocks: every waiting event, the clock moved on to real time, a step
  // and a drawn frame when one is due. False once the app has ended.
  bool iterate();
  // How long the loop may sleep until the next iteration is useful: nothing for "until an
  // event arrives".
  std::optional<int> idleWaitMs() const;
  int exitStatus() const { return exitStatus_.value_or(0); }
  // Moves the loop's time on now, a second at a time, as if that long had passed while running:
  // timers due meanwhile fire on the way. Only forward; a page's tests use it instead of waiting.
  void skipAhead(long long ms);

  // Iterates until the app ends, sleeping in SDL between iterations; gives the exit status.
  int run();

 private:
  void handle(const SDL_Event& event);
  void wheel(const SDL_Event& event);
  void handleKey(const SDL_Event& event);
  void handleWindow(const SDL_Event& event);
  void touch(TouchPhase phase, int pixelX, int pixelY);
  void system(SystemEventType type);
  void syncTextInput();
  long long elapsedUs() const;
  bool ended();

  Platform& platform_;
  std::chrono::steady_clock::time_point startedAt_;
  long long skippedUs_ = 0;
  std::optional<long long> lastPresentUs_;
  bool mouseDown_ = false;
  const bool browserDriven_;
  bool suspended_ = false;
  bool textInput_ = false;
  std::optional<int> exitStatus_;
};

}  // namespace pf
