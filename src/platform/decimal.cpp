// Decimal parsing through strtod after a strict check of the text's form (the C locale's
// decimal point: the app never changes the locale).
#include "decimal.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pf {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Skips digits from i; gives how many there were.
size_t digits(std::string_view text, size_t& i) {
  const size_t start = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  return i - start;
}

bool wellFormed(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  size_t mantissa = digits(text, i);
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits(text, i);
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits(text, i) == 0) return false;
  }
  return i == text.size();
}

}  // namespace

bool parseDecimal(std::string_view text, double& out) {
  if (!wellFormed(text)) return false;
  const std::string copy(text);
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace pf
