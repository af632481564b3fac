// Running a script against the virtual clock: commands, frames, timers and HTTP in a fixed order.
#include "headless_run.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "dump.h"
#include "engine/text_field.h"
#include "platform/key_routing.h"
#include "platform/platform.h"
#include "platform/utf8_path.h"
#include "recording_alert.h"

namespace pf {

namespace {

// Frame k of the 60 Hz schedule, in whole milliseconds, never drifting.
long long frameTime(long long k) { return k * 1000 / 60; }

void printError(int line, const std::string& reason) {
  const std::string text = "line " + std::to_string(line) + ": " + reason + "\n";
  std::fputs(text.c_str(), stderr);
}

// The UTF-8 text cut into its characters.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    // Bytes of the form 10xxxxxx continue a character, so n grows past them: "é" (C3 A9) gives n =
    // 2. Starting at 1 keeps the loop moving even on a stray continuation byte.
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

HeadlessRun::HeadlessRun(Platform& platform, RecordingAlert& alert)
    : platform_(platform), alert_(alert) {}

int HeadlessRun::run(const std::function<void(Platform&)>& start,
                     const std::vector<Command>& commands) {
  platform_.errors.guard([&] { start(platform_); });
  if (!ended()) {
    // Frame 0 is spent here, so advanceTo() goes on with frame 1, due at 16 ms.
    frame(0);
    frameIndex_ = 1;
    // Called for its effect: it stores in exitStatus_ an end that the first frame brought about,
    // which the check below reads.
    ended();
  }
  if (exitStatus_) {
    // A start that found it cannot run has said why already.
    if (*exitStatus_ != 0 && platform_.errors.fatal())
      std::fputs("start-up failed with an unhandled error\n", stderr);
    return *exitStatus_;
  }
  for (const Command& command : commands) {
    const std::string reason = execute(command.action);
    if (!reason.empty()) {
      printError(command.line, reason);
      return 1;
    }
    // Asked after every command, because several of them dispatch to the app without looking at
    // the outcome themselves.
    if (ended()) {
      if (*exitStatus_ != 0 && platform_.errors.fatal())
        printError(command.line, "unhandled error");
      return *exitStatus_;
    }
  }
  return 0;
}

bool HeadlessRun::ended() {
  platform_.stage.collectGarbage();
  // The first status found is kept; later calls do not replace it.
  if (!exitStatus_) exitStatus_ = platform_.endStatus();
  if (!exitStatus_ && platform_.takeExitSignal()) {
    // The app's exit handlers run before the status is settled, so a status they cause wins over
    // the plain 0.
    platform_.input.dispatchSystem(SystemEvent{SystemEventType::Exit});
    exitStatus_ = platform_.endStatus().value_or(0);
  }
  return exitStatus_.has_value();
}

void HeadlessRun::frame(long long atMs) {
  // The clock moves first, so that whatever the step runs reads this frame's time.
  platform_.clock.advanceTo(atMs);
  platform_.step(atMs);
  if (platform_.wantsFrame() && platform_.renderer) platform_.renderer->draw(platform_.stage);
  platform_.store.syncRenames();
}

void HeadlessRun::advanceTo(long long targetMs, const std::function<void(long long)>& beforeFrame) {
  // Each turn runs one timer update or one frame, then looks again, since a handler may have ended
  // the run or changed the timers. With frame 1 next, a timer due at 20 and a target of 40: frame
  // at 16, timer at 20, frame at 33, then the clock rests at 40.
  while (!ended()) {
    const long long frameAt = frameTime(frameIndex_);
    const std::optional<long long> due = platform_.timers.nextDue();
    // The comparison with frameAt is strict: when a timer is due at the very time of a frame, the
    // frame goes first.
    if (due && *due < frameAt && *due <= targetMs) {
      // A timer between two frames fires at its own time, not at the next frame's.
      platform_.clock.advanceTo(*due);
      platform_.timers.update(*due);
      continue;
    }
    // A frame past the target stays for a later command; frameIndex_ keeps its place, so the
    // schedule does not restart with each command.
    if (frameAt > targetMs) break;
    // The clock still shows the earlier time here, so the callback gets the frame's time as its
    // argument.
    if (beforeFrame) beforeFrame(frameAt);
    ++frameIndex_;
    frame(frameAt);
  }
  if (exitStatus_) return;
  platform_.clock.advanceTo(targetMs);
  // The same completions in the same order on every run, however fast the network is.
  platform_.http().waitAll(platform_.options.httpWaitMs);
  platform_.errors.guard([&] { platform_.http().deliverCompleted(); });
}

void HeadlessRun::touch(TouchPhase phase, Point p) {
  platform_.errors.guard([&] { platform_.stage.dispatchTouch(phase, p); });
}

std::string HeadlessRun::execute(const CommandAction& action) {
  return std::visit([this](const auto& c) { return execute(c); }, action);
}

std::string HeadlessRun::execute(const cmd::Wait& c) {
  // "wait 0" moves no time, yet it still waits for HTTP requests and delivers their completions.
  advanceTo(platform_.clock.nowMs() + c.ms);
  return {};
}

std::string HeadlessRun::execute(const cmd::Tap& c) {
  touch(TouchPhase::Began, c.at);
  // Both touches happen at the same clock time, with no frame between them.
  if (!ended()) touch(TouchPhase::Ended, c.at);
  return {};
}

std::string HeadlessRun::execute(const cmd::Touch& c) {
  touch(c.phase, c.at);
  return {};
}

std::string HeadlessRun::execute(const cmd::Drag& c) {
  const long long startMs = platform_.clock.nowMs();
  touch(TouchPhase::Began, c.from);
  if (ended()) return {};
  advanceTo(startMs + c.ms, [&](long long atMs) {
    // A 100 ms drag begun at 0 has f = 0.5 at the frame at 50, so x going from 10 to 30 is at 20.
    // With 0 ms this is never reached: frames up to the present have already run, so the next one
    // lies beyond the target.
    const float f = static_cast<float>(atMs - startMs) / c.ms;
    touch(TouchPhase::Moved,
          {c.from.x + (c.to.x - c.from.x) * f, c.from.y + (c.to.y - c.from.y) * f});
  });
  // The last move can fall short of the end point: in a 40 ms drag from 0 it comes at 33. The
  // release is therefore given the exact end.
  if (!ended()) touch(TouchPhase::Ended, c.to);
  return {};
}

std::string HeadlessRun::execute(const cmd::TapId& c) {
  DisplayObject* object = findVisible(platform_.stage, c.id);
  if (!object) return "no visible object with id \"" + c.id + "\"";
  // Only the centre point is handed on, so the touch takes the same path through the stage as a
  // plain tap.
  return execute(cmd::Tap{object->bounds().centre()});
}

std::string HeadlessRun::execute(const cmd::Key& c) {
  for (KeyPhase phase : {KeyPhase::Down, KeyPhase::Up}) {
    if (c.phase && *c.phase != phase) continue;
    routeKey(platform_, KeyEvent{c.name, phase});
    // When the key's down phase ends the run, its up phase is not sent.
    if (ended()) break;
  }
  return {};
}

std::string HeadlessRun::execute(const cmd::Type& c) {
  for (const std::string& ch : characters(c.text)) {
    // Looked up anew for each character, since the handling of one may move the focus. Losing it
    // midway fails the command, with the earlier characters already typed.
    TextField* field = platform_.stage.focusedTextField();
    if (!field) return "no text field has the keyboard";
    platform_.errors.guard([&] { field->typeText(ch); });
    if (ended()) break;
  }
  return {};
}

std::string HeadlessRun::execute(const cmd::PressAlert& c) {
  if (!alert_.isOpen()) return "no alert is open";
  const size_t count = alert_.buttons().size();
  // press() would only answer false for a missing button; checking here gives the script a reason.
  // The parser admits only numbers from 1, so the cast keeps the value.
  if (static_cast<size_t>(c.button) > count) {
    return "the alert \"" + alert_.title() + "\" has no button " + std::to_string(c.button) +
           " (it has " + std::to_string(count) + ")";
  }
  platform_.errors.guard([&] { alert_.press(c.button); });
  return {};
}

std::string HeadlessRun::execute(const cmd::App& c) {
  platform_.input.dispatchSystem(SystemEvent{c.type});
  // A status set while the exit event was handled stays; otherwise the run ends with 0.
  if (c.type == SystemEventType::Exit && !ended()) exitStatus_ = 0;
  return {};
}

std::string HeadlessRun::execute(const cmd::Screenshot& c) {
  if (!platform_.renderer || !platform_.renderer->captureScreen(platform_.stage, c.file))
    return "cannot write the screenshot " + c.file;
  return {};
}

std::string HeadlessRun::execute(const cmd::Dump& c) {
  std::ofstream out(pathOf(c.file), std::ios::binary | std::ios::trunc);
  out << dumpStage(platform_.stage, platform_.scenes.currentName(), platform_.clock.nowMs(),
                   platform_.clock.epochSeconds())
             .dump(2)
      << '\n';
  // Closing flushes what is still buffered, so the check below also catches a late write error, as
  // well as a file that did not open.
  out.close();
  if (!out) return "cannot write the dump " + c.file;
  return {};
}

std::string HeadlessRun::execute(const cmd::Resize& c) {
  if (platform_.renderer) platform_.renderer->resize(c.width, c.height);
  platform_.screen.resized(c.width, c.height);
  return {};
}

std::string HeadlessRun::execute(const cmd::Quit&) {
  // run() finds this through ended() right after the command and skips the rest of the script.
  exitStatus_ = 0;
  return {};
}

}  // namespace pf
