// Line breaking: explicit breaks, word wrap, and cutting words wider than a line.
#include "backends/sdl/line_breaking.h"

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

// What measuring costs grows with the text, not with its square: thousands of zero-width
// characters, a very long word, a megabyte of words.
TEST(LineBreaking, MeasuringIsLinearInTheText) {
  const std::string zeroWidthSpace = "\xE2\x80\x8B";
  std::string zeroWidth;
  for (int i = 0; i < 10000; ++i) zeroWidth += zeroWidthSpace;
  std::string longWord(20000, 'x');
  std::string words;
  while (words.size() < (1u << 20)) words += "lorem ipsum dolor sit amet ";
  for (const std::string* text : {&zeroWidth, &longWord, &words}) {
    size_t measured = 0;
    // Zero-width spaces measure nothing, every other code point one unit.
    auto width = [&](const std::string& s) {
      measured += s.size();
      float w = 0;
      for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, zeroWidthSpace.size(), zeroWidthSpace) == 0) {
          i += zeroWidthSpace.size() - 1;
          continue;
        }
        w += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
      }
      return w;
    };
    const auto lines = breakLines(*text, 40, width);
    EXPECT_LT(measured, 40 * text->size()) << text->size() << " bytes measured " << measured;
    std::string joined, expected = *text;
    for (const auto& line : lines) joined += line;
    std::erase(joined, ' ');
    std::erase(expected, ' ');
    EXPECT_EQ(joined, expected) << "no character lost";
  }
}

}  // namespace
}  // namespace pf::sdl
