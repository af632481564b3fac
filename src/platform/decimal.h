// Decimal numbers read exactly as std::from_chars reads them, on every standard library.
#pragma once

#include <string_view>

namespace pf {

// A whole text of the form [-]digits[.digits][e[+-]digits] (or ".digits"); no sign "+", no
// blanks, no hexadecimal, infinity or NaN. Out of range is a failure too.
bool parseDecimal(std::string_view text, double& out);

}  // namespace pf
