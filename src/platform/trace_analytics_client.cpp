// The analytics client of desktop and headless runs: every call becomes an "analytics" line.
#include "trace_analytics_client.h"

#include <nlohmann/json.hpp>

#include "trace.h"

namespace pf {

namespace {

class TraceAnalyticsClient : public AnalyticsClient {
 public:
  explicit TraceAnalyticsClient(Trace& trace) : trace_(trace) {}
  void init() override { trace_.write("analytics", {{"event", "init"}}); }
  void logEvent(const std::string& name,
                const std::map<std::string, std::string>& params) override {
    trace_.write("analytics", {{"event", name}, {"params", params}});
  }

 private:
  Trace& trace_;
};

}  // namespace

std::unique_ptr<AnalyticsClient> makeTraceAnalyticsClient(Trace& trace) {
  return std::make_unique<TraceAnalyticsClient>(trace);
}

}  // namespace pf
