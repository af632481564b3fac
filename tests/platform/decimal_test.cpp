// Decimal parsing: the forms std::from_chars takes, and everything it refuses.
#include "platform/decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pf {
namespace {

// The parser is fed whole texts, so a number with anything left over behind it counts as refused,
// not as read in part.
TEST(Decimal, ReadsTheFormsOfFromCharsAndRefusesTheRest) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  // An empty optional marks a text that must be refused: a leading plus, a blank on either side,
  // an exponent without digits, a decimal comma, and 1e999, which is too large for a double.
  const std::vector<Case> cases = {
      {"0", 0},         {"12", 12},    {"-3.5", -3.5}, {".5", 0.5}, {"5.", 5},    {"1e3", 1000},
      {"2.5E-1", 0.25}, {"1e+2", 100}, {"", {}},       {"-", {}},   {".", {}},    {"+1", {}},
      {" 1", {}},       {"1 ", {}},    {"1e", {}},     {"1e+", {}}, {"0x10", {}}, {"inf", {}},
      {"nan", {}},      {"1.2.3", {}}, {"1e999", {}},  {"1,5", {}},
  };
  for (const Case& c : cases) {
    // None of the cases has this value.
    double out = -99;
    const bool ok = parseDecimal(c.text, out);
    EXPECT_EQ(ok, c.value.has_value()) << '"' << c.text << '"';
    if (c.value && ok) {
      EXPECT_DOUBLE_EQ(out, *c.value) << '"' << c.text << '"';
    } else if (!c.value) {
      EXPECT_EQ(out, -99) << "a refused text leaves the output alone: " << c.text;
    }
  }
}

}  // namespace
}  // namespace pf
