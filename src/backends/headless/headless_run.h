// The headless run: a virtual clock at 60 frames per second, driven by the script's commands.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "script.h"

namespace pf {

class Platform;
class RecordingAlert;

class HeadlessRun {
 public:
  HeadlessRun(Platform& platform, RecordingAlert& alert);

  // Runs start (guarded) and the first frame at time 0, then the commands in order. Gives the
  // exit status: 0 at the end, on "quit", "app exit", an exit signal or when the app asks to quit;
  // 1 on a failing command or an unhandled error, with "line N: reason" on standard error.
  int run(const std::function<void(Platform&)>& start, const std::vector<Command>& commands);

 private:
  // Each gives the reason when the command fails.
  std::string execute(const CommandAction& action);
  std::string execute(const cmd::Wait& c);
  std::string execute(const cmd::Tap& c);
  std::string execute(const cmd::Touch& c);
  std::string execute(const cmd::Drag& c);
  std::string execute(const cmd::TapId& c);
  std::string execute(const cmd::Key& c);
  std::string execute(const cmd::Type& c);
  std::string execute(const cmd::PressAlert& c);
  std::string execute(const cmd::App& c);
  std::string execute(const cmd::Screenshot& c);
  std::string execute(const cmd::Dump& c);
  std::string execute(const cmd::Quit& c);
  std::string execute(const cmd::Resize& c);

  // Moves the clock to targetMs: timers at their due times, frames on the 60 Hz schedule (each
  // after beforeFrame), then every HTTP request started so far is waited for and delivered.
  void advanceTo(long long targetMs, const std::function<void(long long)>& beforeFrame = {});
  void frame(long long atMs);
  void touch(TouchPhase phase, Point p);
  // After every handler: an unhandled error, the app's quit request or an exit signal (after
  // the app's exit event) ends the run.
  bool ended();

  Platform& platform_;
  RecordingAlert& alert_;
  long long frameIndex_ = 0;
  std::optional<int> exitStatus_;
};

}  // namespace pf
