// The stack at the point of the call, as the reports of escaped errors show it: one build's way
// of walking its own stack (glibc's backtrace on the desktop, the browser's on the web).
#pragma once

#include <string>

namespace pf {

std::string currentStackTrace();

}  // namespace pf
