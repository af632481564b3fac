// Start-up of a run: options, directories, services for a window or headless, the loop.
#include "platform/app_runner.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <iostream>
#include <iterator>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "backends.h"
#include "backends/headless/headless_run.h"
#include "backends/headless/recording_alert.h"
#include "backends/headless/script.h"
#include "platform/app_dirs.h"
#include "platform/exit_signals.h"
#include "platform/folder_lock.h"
#include "platform/memory_reserve.h"
#include "platform/platform.h"
#include "platform/process_start.h"
#include "stack_trace.h"
#include "window_run.h"

namespace pf {

namespace {

constexpr int kUsageError = 2;
// Another run holds the documents folder.
constexpr int kAlreadyOpen = 3;

void printLine(const std::string& text) {
  const std::string line = "brimble-binary: " + text + "\n";
  std::fputs(line.c_str(), stderr);
}

std::optional<std::string> readScript(const std::string& file) {
  if (file == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), {});
  }
  return Files::readText(file);
}

// Both kinds of run measure text with SDL_ttf, post for real and trace analytics; a window
// plays sound, shows alerts and reads the device, a headless run records all three.
ServiceFactory serviceFactory(bool headless, RecordingAlert*& recordingAlert) {
  return [headless, &recordingAlert](const Options& options, Trace& trace, Timers& timers) {
    Services s;
    s.textLayout = makeTtfTextLayout();
    s.http = makeNetworkHttpClient(trace);
    s.analytics = makeTraceAnalyticsClient(trace);
    s.stackTrace = currentStackTrace;
    if (headless) {
      auto alert = std::make_unique<RecordingAlert>(trace);
      recordingAlert = alert.get();
      s.alert = std::move(alert);
      s.audio = makeRecordingAudio(trace);
      s.device = makeRecordingDevice(options, trace);
    } else {
      addWindowServices(s, options, trace, timers);
    }
    return s;
  };
}

int runHeadless(Platform& platform, RecordingAlert& alert, const std::vector<Command>& commands,
                const AppStart& start) {
  auto renderer =
      makeHeadlessRenderer(platform.stage, platform.options.width, platform.options.height);
  platform.renderer = renderer.get();
  std::shared_ptr<void> app;
  const ExitSignals signals([&platform](int signal) { platform.signalExit(signal); });
  const int status =
      HeadlessRun(platform, alert).run([&](Platform& p) { app = startApp(p, start); }, commands);
  platform.renderer = nullptr;
  // The app goes before the platform it uses.
  app.reset();
  return status;
}

// Pictures are decoded into buffers of megabytes that are freed once resampled to their drawn
// size. glibc raises its mmap threshold past such a buffer at its first free and puts the next
// ones on a heap that does not shrink back (RSS after start 65 MiB instead of 42); a fixed
// threshold maps each apart and gives it back when it is freed.
void giveLargeBuffersBack() {
#ifdef __GLIBC__
  constexpr int kMappedFromBytes = 128 * 1024;  // glibc's own starting threshold
  mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
#endif
}

int run(int argc, char** argv, const AppStart& start, const RunTexts& texts) {
  giveLargeBuffersBack();
  std::string error;
  std::optional<Options> options = runOptions(argc, argv, error);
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
  // Before any folder is made: a window run without a display changes nothing.
  if (!options->headless) {
    if (std::string problem = displayProblem(); !problem.empty()) {
      printLine(problem);
      return 1;
    }
  }
  const DirectoryProblems problems = resolveDirectories(*options);
  if (!problems.temp.empty()) printLine(problems.temp);
  // Before anything reads or writes the folder: a second run changes nothing in it, not even
  // the leftovers of the first run's saves in progress. A folder that cannot be locked at all
  // cannot be written either; the run goes on and finds that out as it does today.
  const FolderLock lock = FolderLock::take(options->documentsDir);
  if (lock.state() == FolderLock::State::HeldElsewhere) {
    printLine(texts.alreadyOpen);
    if (!options->headless) alertBeforeRun(texts.alreadyOpen);
    return kAlreadyOpen;
  }
  // Played from memory: the game as it is, only nothing of it is kept.
  if (!problems.documents.empty()) Files::keepInMemory(options->documentsDir);
  if (!options->headless) openAtRememberedSize(*options);
  // Before the first thread starts, so that every thread inherits it.
  ExitSignals::block();

  RecordingAlert* recordingAlert = nullptr;
  // The platform opens the trace and traces errors and shown scenes itself.
  auto platform =
      std::make_unique<Platform>(*options, serviceFactory(options->headless, recordingAlert));
  if (!options->trace.empty() && !platform->trace.isOpen()) return 1;
  if (!problems.documents.empty())
    platform->tellParent("Progress cannot be kept: " + problems.documents +
                         ". You can play, but nothing is saved for next time.");
  if (!options->headless) return runWindow(std::move(platform), start);
  return runHeadless(*platform, *recordingAlert, commands, start);
}

}  // namespace

int runApp(int argc, char** argv, const AppStart& start, const RunTexts& texts) {
  // Enough for a handler to finish and the run to be torn down once memory has run out.
  constexpr size_t kMemoryReserveBytes = 4 << 20;
  keepMemoryReserve(kMemoryReserveBytes);
  // Out of memory outside every handler's guard (start-up, a frame's drawing), or too little
  // of it to start a thread: a clear end rather than an abort. The durable saves never leave a
  // half-written file behind.
  attachParentConsole();
  std::vector<std::string> arguments = utf8Arguments(argc, argv);
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  try {
    return run(static_cast<int>(arguments.size()), pointers.data(), start, texts);
  } catch (const std::bad_alloc&) {
    std::fputs(kOutOfMemory, stderr);
  } catch (const std::system_error& e) {
    if (e.code() != std::errc::resource_unavailable_try_again) throw;
    std::fputs(kOutOfMemory, stderr);
  }
  return 1;
}

std::shared_ptr<void> startApp(Platform& platform, const AppStart& start) {
  std::shared_ptr<void> app;
  platform.errors.guard([&] {
    try {
      app = start(platform);
    } catch (const CannotRun& e) {
      platform.endWith(e.what());
      return;
    }
    platform.input.dispatchSystem({SystemEventType::Start});
  });
  return app;
}

}  // namespace pf
