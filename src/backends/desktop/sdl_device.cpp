// The desktop device: opens addresses in the browser and keeps the screen awake on request.
#include <SDL.h>

#include "backends/backends.h"
#include "backends/sdl/device_base.h"

namespace pf {

namespace {

class SdlDevice : public DeviceBase {
 public:
  using DeviceBase::DeviceBase;

  // The desktop's screen saver plays the part of a phone's idle timer.
  void setIdleTimer(bool enabled) override {
    DeviceBase::setIdleTimer(enabled);
    if (enabled) {
      SDL_EnableScreenSaver();
    } else {
      SDL_DisableScreenSaver();
    }
  }

  void openUrl(const std::string& url) override {
    traceUrl(url);
    SDL_OpenURL(url.c_str());
  }
};

}  // namespace

std::unique_ptr<Device> makeSdlDevice(const Options& options, Trace& trace) {
  return std::make_unique<SdlDevice>(options, trace);
}

}  // namespace pf
