// The web's alert, drawn by the page, and the answers it has collected for the loop.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/alert.h"

namespace pf {

class Trace;

// Traces "alert" {title, message, buttons} as every alert does.
std::unique_ptr<Alert> makeWebAlert(Trace& trace);

// The callbacks of the buttons chosen since the last call, for the loop to run in order.
std::vector<std::function<void()>> takeAlertAnswers();

}  // namespace pf
