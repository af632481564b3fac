// The web's device, described by the browser it runs in.
#pragma once

#include <memory>

#include "platform/options.h"
#include "platform/system_info.h"

namespace pf {

class Trace;

// With a platform named in the options, the simulated device of that platform; else the
// browser's own description. Traces "url" {url} for every address opened.
std::unique_ptr<Device> makeWebDevice(const Options& options, Trace& trace);

}  // namespace pf
