// The desktop's window run: SDL's message box, audio and device, and SDL's event loop.
#include "backends/window_run.h"

#include <SDL.h>

#include <cstdio>
#include <stdexcept>

#include "backends/backends.h"
#include "backends/sdl/sdl_event_loop.h"
#include "backends/sdl/sdl_wake.h"
#include "display_loss.h"
#include "platform/exit_signals.h"
#include "window_size_file.h"

namespace pf {

namespace {

const char kTitle[] = "Brimble Binary";

}  // namespace

std::optional<Options> runOptions(int argc, char** argv, std::string& error) {
  return parseOptions(argc, argv, error);
}

void openAtRememberedSize(Options& options) {
  if (options.sizeGiven) return;
  if (const std::optional<WindowSize> size = loadWindowSize(options.documentsDir)) {
    options.width = size->width;
    options.height = size->height;
  }
}

void addWindowServices(Services& services, const Options& options, Trace& trace, Timers& timers) {
  services.alert = makeSdlAlert(trace);
  services.audio = makeSdlAudio(trace, timers);
  services.device = makeSdlDevice(options, trace);
}

std::unique_ptr<HttpClient> makeNetworkHttpClient(Trace& trace) {
  return makeCurlHttpClient(trace);
}

void alertBeforeRun(const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, kTitle, message.c_str(), nullptr);
}

int runWindow(std::unique_ptr<Platform> platform, const AppStart& start) {
  std::shared_ptr<void> app;
  int status = 0;
  // The exit signals are the platform's to handle, SIGINT and SIGTERM included.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  {
    Platform& p = *platform;
    const ExitSignals signals([&p](int signal) {
      p.signalExit(signal);
      sdl::wakeEventLoop();
    });
    // The renderer first: choosing it may ask a child process, before SDL's video starts here.
    const Options& o = p.options;
    std::unique_ptr<Renderer> renderer;
    try {
      renderer = makeWindowRenderer(p.stage, kTitle, o.width, o.height, o.renderer, &p.trace,
                                    !o.sizeGiven, o.cacheDir);
    } catch (const std::runtime_error& e) {
      const std::string line = std::string("brimble-binary: no window: ") + e.what() + "\n";
      std::fputs(line.c_str(), stderr);
      return 1;
    }
    SdlEventLoop loop(p);
    p.renderer = renderer.get();
    // Xlib ends the process when its handler returns: the exit and its saves happen here first.
    const sdl::DisplayLossWatch displayLoss([&p] {
      p.trace.write("display-lost");
      p.input.dispatchSystem(SystemEvent{SystemEventType::Exit});
      p.store.syncRenames();
    });
    // Each settled size is the one to open at next time.
    const Registration remember = p.screen.addListener([&p] {
      const ContentArea& area = p.stage.contentArea();
      saveWindowSize(p.store, {area.pixelWidth, area.pixelHeight});
    });
    app = startApp(p, start);
    status = loop.run();
    p.renderer = nullptr;
  }
  app.reset();
  return status;
}

}  // namespace pf
