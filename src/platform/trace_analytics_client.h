// The hosted analytics service as a trace: "analytics" {event, params}.
#pragma once

#include <memory>

#include "analytics_client.h"

namespace pf {

class Trace;

std::unique_ptr<AnalyticsClient> makeTraceAnalyticsClient(Trace& trace);

}  // namespace pf
