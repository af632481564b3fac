// The headless device: the same system information as the desktop's; addresses are only traced.
#include "backends/backends.h"
#include "backends/sdl/device_base.h"

namespace pf {

namespace {

class RecordingDevice : public DeviceBase {
 public:
  using DeviceBase::DeviceBase;
  void openUrl(const std::string& url) override { traceUrl(url); }
};

}  // namespace

std::unique_ptr<Device> makeRecordingDevice(const Options& options, Trace& trace) {
  return std::make_unique<RecordingDevice>(options, trace);
}

}  // namespace pf
