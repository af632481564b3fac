// The platform of in-process tests.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace pf {

// Recording services (TTF text layout, recording audio, alert, device and HTTP, the trace
// analytics client), a virtual clock and the given directories, for in-process tests. Without
// a seed or an epoch in the options, seed 1 and a fixed epoch keep every run the same.
std::unique_ptr<Platform> makeTestPlatform(Options options);

}  // namespace pf
