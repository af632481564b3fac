// Numbers read exactly as std::from_chars reads them, on every standard library (libc++ 14 has
// no floating-point from_chars).
#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace pf {

// A whole text of the form [-]digits[.digits][e[+-]digits] (or ".digits"); no sign "+", no
// blanks, no hexadecimal, infinity or NaN. Out of range is a failure too.
bool parseDecimal(std::string_view text, double& out);

// A whole text as a number of type T: decimals as parseDecimal reads them (and finite in T),
// integers as from_chars does, without a leading "+". out is left alone on a failure.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  if (text.empty() || text.front() == '+') return false;
  if constexpr (std::is_floating_point_v<T>) {
    double value = 0;
    if (!parseDecimal(text, value) || !std::isfinite(static_cast<T>(value))) return false;
    out = static_cast<T>(value);
    return true;
  } else {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
  }
}

}  // namespace pf
