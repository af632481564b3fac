// The desktop's window run: SDL's message box, audio and device, and SDL's event loop.
#include "platform/window_run.h"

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
    auto renderer =
        makeWindowRenderer(platform->stage, kTitle, platform->options.width,
                           platform->options.height, platform->options.renderer, &platform->trace);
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
