// The platform of in-process tests: recording services and a clock that only the test moves.
#include "test_platform.h"

#include <memory>

#include "backends/backends.h"
#include "backends/headless/recording_alert.h"
#include "backends/headless/recording_http_client.h"
#include "backends/stack_trace.h"

namespace pf {

namespace {

// A fixed start, so that times and stamps come out the same on every run.
constexpr double kTestEpoch = 1700000000;

Services recordingServices(const Options& options, Trace& trace, Timers&) {
  Services s;
  s.textLayout = makeTtfTextLayout();
  s.audio = makeRecordingAudio(trace);
  s.alert = std::make_unique<RecordingAlert>(trace);
  s.device = makeRecordingDevice(options, trace);
  s.http = std::make_unique<RecordingHttpClient>(trace);
  s.analytics = makeTraceAnalyticsClient(trace);
  s.stackTrace = currentStackTrace;
  return s;
}

}  // namespace

std::unique_ptr<Platform> makeTestPlatform(Options options) {
  options.headless = true;
  if (!options.seed) options.seed = 1;
  if (!options.epoch) options.epoch = kTestEpoch;
  return std::make_unique<Platform>(std::move(options), recordingServices);
}

}  // namespace pf
