// The "alert" trace line.
#include "alert_trace.h"

#include <nlohmann/json.hpp>

#include "trace.h"

namespace pf {

// Writes one "alert" line per call, with the button labels as a JSON array in the order given.
void traceAlert(Trace& trace, const std::string& title, const std::string& message,
                const std::vector<std::string>& buttons) {
  trace.write("alert", {{"title", title}, {"message", message}, {"buttons", buttons}});
}

}  // namespace pf
