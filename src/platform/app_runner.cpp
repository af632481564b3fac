// Start-up of a run: options, directories, services for a window or headless, the loop.
#include "app_runner.h"

#include <cstdio>
#include <iostream>
#include <iterator>

#include "app_dirs.h"
#include "backends.h"
#include "harness/headless_run.h"
#include "harness/script.h"
#include "platform.h"
#include "recording/recording_alert.h"
#include "sdl/sdl_event_loop.h"

namespace pf {

namespace {

// Turns a command line into one run and its exit status. runApp gives 2 for a usage error and 1
// for a script or trace it cannot use, then builds the platform on a factory that picks windowed
// or headless services. The chosen run function installs a renderer, has the app started through a
// callback and drives the run to its end. Teardown has a fixed order: the renderer goes first,
// then the app, then the platform.
constexpr int kUsageError = 2;
const char kTitle[] = "Brimble Binary";

void printLine(const std::string& text) {
  const std::string line = "brimble-binary: " + text + "\n";
  std::fputs(line.c_str(), stderr);
}

std::optional<std::string> readScript(const std::string& file) {
  // A script named "-" is read from standard input to its end.
  if (file == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), {});
  }
  return Files::readText(file);
}

// Both kinds of run measure text with SDL_ttf, post for real and trace analytics; a window
// plays sound, shows alerts and reads the device, a headless run records all three.
ServiceFactory serviceFactory(bool headless, RecordingAlert*& recordingAlert) {
  // The pointer is captured by reference because it is filled in only when the factory runs, after
  // this function has returned; it refers to runApp's own variable.
  return [headless, &recordingAlert](const Options& options, Trace& trace) {
    Services s;
    s.textLayout = makeTtfTextLayout();
    s.http = makeCurlHttpClient(trace);
    s.analytics = makeTraceAnalyticsClient(trace);
    if (headless) {
      auto alert = std::make_unique<RecordingAlert>(trace);
      // Taken before the move below: the services own the alert, and this pointer only borrows it.
      recordingAlert = alert.get();
      s.alert = std::move(alert);
      s.audio = makeRecordingAudio(trace);
      s.device = makeRecordingDevice(options, trace);
    } else {
      s.alert = makeSdlAlert(trace);
      s.audio = makeSdlAudio(trace);
      s.device = makeSdlDevice(options, trace);
    }
    return s;
  };
}

int runWindow(Platform& platform, const std::function<void(Platform&)>& start) {
  SdlEventLoop loop(platform);
  auto renderer =
      makeWindowRenderer(platform.stage, kTitle, platform.options.width, platform.options.height);
  platform.renderer = renderer.get();
  // An exception from start is reported by the guard and does not leave this function, so the loop
  // is still entered.
  platform.errors.guard([&] { start(platform); });
  const int status = loop.run();
  // The platform outlives this local renderer, so its pointer must not be left dangling while the
  // app is torn down.
  platform.renderer = nullptr;
  return status;
}

int runHeadless(Platform& platform, RecordingAlert& alert, const std::vector<Command>& commands,
                const std::function<void(Platform&)>& start) {
  auto renderer =
      makeHeadlessRenderer(platform.stage, platform.options.width, platform.options.height);
  platform.renderer = renderer.get();
  const int status = HeadlessRun(platform, alert).run(start, commands);
  platform.renderer = nullptr;
  return status;
}

}  // namespace

int runApp(int argc, char** argv, const AppStart& start) {
  std::string error;
  std::optional<Options> options = parseOptions(argc, argv, error);
  if (!options) {
    printLine(error);
    return kUsageError;
  }
  if (options->help) {
    std::fputs(optionsHelp().c_str(), stdout);
    return 0;
  }
  if (!options->script.empty() && !options->headless) {
    printLine("--script runs only with --headless");
    return kUsageError;
  }

  // The whole script is read and parsed before any directory is created, so a bad one ends the run
  // without side effects there.
  std::vector<Command> commands;
  if (!options->script.empty()) {
    const std::optional<std::string> text = readScript(options->script);
    if (!text) {
      printLine("cannot read the script " + options->script);
      return 1;
    }
    ScriptParse parsed = parseScript(*text);
    if (!parsed.error.empty()) {
      std::fputs((parsed.error + "\n").c_str(), stderr);
      return 1;
    }
    commands = std::move(parsed.commands);
  }
  if (std::string problem = resolveDirectories(*options); !problem.empty()) printLine(problem);

  // Stays null in a windowed run; only the headless branch below dereferences it.
  RecordingAlert* recordingAlert = nullptr;
  // The platform opens the trace and traces errors and shown scenes itself.
  Platform platform(*options, serviceFactory(options->headless, recordingAlert));
  if (!options->trace.empty() && !platform.trace.isOpen()) return 1;
  std::shared_ptr<void> app;
  // The app event "start" follows the app's own start-up, as engines send it.
  const auto keep = [&](Platform& p) {
    // If start throws, the event is skipped and app stays empty.
    app = start(p);
    p.input.dispatchSystem({SystemEventType::Start});
  };
  const int status = options->headless ? runHeadless(platform, *recordingAlert, commands, keep)
                                       : runWindow(platform, keep);
  app.reset();
  return status;
}

}  // namespace pf
