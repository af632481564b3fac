// The desktop's window run: SDL's message box, audio and device, and SDL's event loop.
#include "platform/window_run.h"

#include <cstdio>
#include <stdexcept>

#include "platform/backends.h"
#include "platform/sdl/sdl_event_loop.h"

namespace pf {

namespace {

const char kTitle[] = "Brimble Binary";

}  // namespace

std::optional<Options> runOptions(int argc, char** argv, std::string& error) {
  return parseOptions(argc, argv, error);
}

void addWindowServices(Services& services, const Options& options, Trace& trace, Timers& timers) {
  services.alert = makeSdlAlert(trace);
  services.audio = makeSdlAudio(trace, timers);
  services.device = makeSdlDevice(options, trace);
}

std::unique_ptr<HttpClient> makeNetworkHttpClient(Trace& trace) {
  return makeCurlHttpClient(trace);
}

int runWindow(std::unique_ptr<Platform> platform, const AppStart& start) {
  std::shared_ptr<void> app;
  int status = 0;
  {
    // The renderer first: choosing it may ask a child process, before SDL's video starts here.
    const Options& o = platform->options;
    std::unique_ptr<Renderer> renderer;
    try {
      renderer = makeWindowRenderer(platform->stage, kTitle, o.width, o.height, o.renderer,
                                    &platform->trace, !o.sizeGiven);
    } catch (const std::runtime_error& e) {
      const std::string line = std::string("brimble-binary: no window: ") + e.what() + "\n";
      std::fputs(line.c_str(), stderr);
      return 1;
    }
    SdlEventLoop loop(*platform);
    platform->renderer = renderer.get();
    app = startApp(*platform, start);
    status = loop.run();
    platform->renderer = nullptr;
  }
  app.reset();
  return status;
}

}  // namespace pf
