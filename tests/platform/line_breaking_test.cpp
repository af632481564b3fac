// Line breaking: explicit breaks, word wrap, and cutting words wider than a line.
#include "platform/sdl/line_breaking.h"

#include <gtest/gtest.h>

namespace pf::sdl {
namespace {

// One unit per code point, so that widths are easy to read in the table.
float codePoints(const std::string& s) {
  float n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

struct BreakCase {
  std::string text;
  float wrap;
  std::vector<std::string> lines;
};

TEST(LineBreaking, BreaksAsTheTableSays) {
  const std::vector<BreakCase> cases = {
      {"", 0, {""}},
      {"", 5, {""}},
      {"a\nb", 0, {"a", "b"}},
      {"a\n", 0, {"a", ""}},
      {"x\r\ny", 0, {"x", "y"}},
      {"one two three", 0, {"one two three"}},
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 6, {"one", "two", "three"}},
      {"one two\nthree four", 9, {"one two", "three", "four"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"ab abcdefghij c", 4, {"ab", "abcd", "efgh", "ij c"}},
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", 2, {"\xC3\xA4\xC3\xB6", "\xC3\xBC\xC3\x9F"}},
      {"wide", 0.5f, {"w", "i", "d", "e"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(breakLines(c.text, c.wrap, codePoints), c.lines)
        << "text \"" << c.text << "\" wrapped at " << c.wrap;
}

TEST(LineBreaking, NoLineIsWiderThanTheWrapWidthUnlessOneCharacterIs) {
  const std::string text = "the quick brown fox jumps over the extraordinarily lazy dog";
  for (float wrap : {3.0f, 5.0f, 8.0f, 13.0f}) {
    const auto lines = breakLines(text, wrap, codePoints);
    std::string joined;
    for (const auto& line : lines) {
      EXPECT_LE(codePoints(line), wrap) << line;
      joined += line;
    }
    std::string withoutSpaces = text;
    std::erase(withoutSpaces, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, withoutSpaces) << "no character lost at wrap " << wrap;
  }
}

}  // namespace
}  // namespace pf::sdl
