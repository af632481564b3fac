// The "alert" trace line that the desktop and the headless alert both write.
#pragma once

#include <string>
#include <vector>

namespace pf {

class Trace;

// Traces "alert" {title, message, buttons}.
void traceAlert(Trace& trace, const std::string& title, const std::string& message,
                const std::vector<std::string>& buttons);

}  // namespace pf
