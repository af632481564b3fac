// The content area's safe-area insets taken from a screen's, in pixels from each edge.
#include "engine/content_area.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

TEST(ContentArea, ScreenInsetsCountOnlyWhereTheyReachIntoTheContent) {
  struct Case {
    const char* what;
    ContentArea area;
    Insets pixels, expected;
  };
  // A phone of 390 x 844 CSS pixels: 480 x 1038.77 units at 0.8125 pixels per unit.
  const ContentArea portrait = ContentArea::forScreen(390, 844);
  // Started in portrait and turned: the same layout centred, with 331.9-pixel bars beside it.
  const ContentArea turned = portrait.refit(844, 390);
  const ContentArea landscape = ContentArea::forScreen(844, 390);
  const Case cases[] = {
      {"none", portrait, {}, {}},
      {"a notch and a home bar", portrait, {47, 0, 34, 0}, {57.85f, 0, 41.85f, 0}},
      {"a notch on the left, started in landscape",
       landscape,
       {0, 47, 21, 47},
       {0, 96.41f, 43.08f, 96.41f}},
      {"a notch in the bar beside a turned layout", turned, {0, 47, 21, 47}, {0, 0, 55.93f, 0}},
      {"an inset past the whole screen stops at the content's size",
       portrait,
       {5000, 0, 0, 0},
       {1038.77f, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ContentArea a = c.area.withScreenInsets(c.pixels);
    EXPECT_NEAR(a.insets.top, c.expected.top, 0.01) << c.what;
    EXPECT_NEAR(a.insets.left, c.expected.left, 0.01) << c.what;
    EXPECT_NEAR(a.insets.bottom, c.expected.bottom, 0.01) << c.what;
    EXPECT_NEAR(a.insets.right, c.expected.right, 0.01) << c.what;
    // The safe area follows, and the mapping itself stays.
    EXPECT_FLOAT_EQ(a.safe.x0, a.insets.left) << c.what;
    EXPECT_FLOAT_EQ(a.safe.y1, a.actualHeight - a.insets.bottom) << c.what;
    EXPECT_EQ(a.scale, c.area.scale) << c.what;
    EXPECT_EQ(a.originX, c.area.originX) << c.what;
  }
}

}  // namespace
}  // namespace pf
