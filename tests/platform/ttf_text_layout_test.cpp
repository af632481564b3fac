// Measuring texts with SDL_ttf: line heights, wrapping, and fonts that cannot be read.
#include <gtest/gtest.h>

#include <cmath>

#include "backends/backends.h"
#include "test_paths.h"

namespace pf {
namespace {

// Measures strings with the SDL_ttf layout and checks how the sizes relate, since exact glyph
// widths depend on the installed font. The fixture finds Open Sans and skips its tests when that
// is missing. The last test does without the fixture, because unreadable fonts must be measured on
// any machine.
class TtfTextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (font_.empty()) GTEST_SKIP() << "Open Sans is not installed (fonts-open-sans)";
  }
  // A wrap width of 0 means no wrapping.
  TextSize measure(const std::string& text, float size = 20, float wrap = 0) {
    return layout_->measure({font_, size, wrap, TextAlign::Left}, text);
  }
  std::string font_ = ::test::openSansRegular();
  std::unique_ptr<TextLayout> layout_ = makeTtfTextLayout();
};

TEST_F(TtfTextLayoutTest, EmptyTextIsOneLineHighAndNothingWide) {
  const TextSize empty = measure("");
  const TextSize letter = measure("A");
  EXPECT_EQ(empty.width, 0);
  EXPECT_GT(empty.height, 20);
  EXPECT_EQ(empty.height, letter.height);
  EXPECT_GT(letter.width, 5);
  EXPECT_LT(letter.width, 20);
}

TEST_F(TtfTextLayoutTest, LineBreaksStackLinesAndTheWidestLineCounts) {
  const TextSize one = measure("Brimble");
  const TextSize two = measure("Brimble\nBinary puzzles");
  EXPECT_FLOAT_EQ(two.height, 2 * one.height);
  EXPECT_FLOAT_EQ(two.width, measure("Binary puzzles").width);
}

TEST_F(TtfTextLayoutTest, SizeScalesWithTheFontSize) {
  const TextSize small = measure("Level 12", 20);
  const TextSize large = measure("Level 12", 40);
  // A tolerance, as glyph widths need not scale exactly with the size.
  EXPECT_NEAR(large.width / small.width, 2, 0.05);
  EXPECT_NEAR(large.height / small.height, 2, 0.05);
}

TEST_F(TtfTextLayoutTest, WrappedTextIsAsWideAsTheWrapWidth) {
  const std::string text = "Fill every cell with a zero or a one until the grid is solved";
  const TextSize line = measure(text);
  const TextSize wrapped = measure(text, 20, 150);
  EXPECT_EQ(wrapped.width, 150);
  const float lines = wrapped.height / measure("x").height;
  // The height must be a whole number of line heights.
  EXPECT_FLOAT_EQ(lines, std::round(lines));
  EXPECT_GE(lines, std::ceil(line.width / 150));
  // Breaking between words leaves gaps at line ends, so more lines may be needed than the width
  // alone suggests: a 620 wide line needs at least 5 and may take up to 7.
  EXPECT_LE(lines, std::ceil(line.width / 150) + 2);
}

TEST_F(TtfTextLayoutTest, BoldIsWiderThanRegular) {
  const std::string bold = ::test::openSansBold();
  // The fixture only checks for the regular font, so the bold one is checked here.
  ASSERT_FALSE(bold.empty());
  EXPECT_GT(layout_->measure({bold, 20}, "Continue").width, measure("Continue").width);
}

TEST(TtfTextLayout, UnreadableFontMeasuresByEstimate) {
  auto layout = makeTtfTextLayout();
  for (const std::string& file :
       {std::string{}, std::string{"/no/such/font.ttf"}, ::test::sourceDir() + "/CMakeLists.txt"}) {
    const TextSize empty = layout->measure({file, 20}, "");
    const TextSize shortText = layout->measure({file, 20}, "ab");
    const TextSize longText = layout->measure({file, 20}, "abcd\nefgh");
    EXPECT_EQ(empty.width, 0) << file;
    EXPECT_GT(empty.height, 0) << file;
    EXPECT_GT(longText.width, shortText.width) << file;
    EXPECT_FLOAT_EQ(longText.height, 2 * shortText.height) << file;
    // Wrapping must work on estimated widths too.
    EXPECT_EQ(layout->measure({file, 20, 30}, "abcd efgh ijkl").width, 30) << file;
  }
}

}  // namespace
}  // namespace pf
