// The first window's size: as asked where the screen has room, else the largest that fits.
#include "backends/sdl/window_fit.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

// Checks fitWindow with a table of rooms for one wanted size, 480 x 800, then with other wanted
// sizes. Where the room is too small, the tighter side sets the scale and the other follows the
// wanted ratio; the rows with a zero or negative side expect the wanted size back.
TEST(WindowFit, TheDefaultWindowOnCommonScreens) {
  struct Case {
    const char* screen;
    WindowSize room;  // usable area less decorations
    WindowSize fitted;
  };
  // With 1366 x 740 the height is the limit, so the width is 740 * 480 / 800 = 444.
  const Case cases[] = {
      {"640 x 480", {640, 480}, {288, 480}},
      {"1366 x 768 less a 28 px title bar", {1366, 740}, {444, 740}},
      {"1366 x 768 without decorations", {1366, 768}, {460, 768}},
      {"1920 x 1080 less a panel and title bar", {1920, 1016}, {480, 800}},
      {"4K", {3840, 2160}, {480, 800}},
      {"exactly the window", {480, 800}, {480, 800}},
      {"portrait phone 360 x 640", {360, 640}, {360, 600}},
      {"narrow and tall", {240, 2000}, {240, 400}},
      {"a sliver", {1, 1}, {1, 1}},
      {"unknown room", {0, 0}, {480, 800}},
      {"decorations larger than the screen", {-20, 700}, {480, 800}},
  };
  for (const Case& c : cases) {
    const WindowSize got = fitWindow({480, 800}, c.room);
    EXPECT_EQ(got, c.fitted) << c.screen << ": " << got.width << " x " << got.height;
  }
}

TEST(WindowFit, KeepsTheAspectRatioOfAnyWantedSize) {
  EXPECT_EQ(fitWindow({1600, 1200}, {1366, 768}), (WindowSize{1024, 768}));
  EXPECT_EQ(fitWindow({1080, 2400}, {1920, 1080}), (WindowSize{486, 1080}));
  // Here the width is the limit: 640 * 480 / 800 = 384.
  EXPECT_EQ(fitWindow({800, 480}, {640, 480}), (WindowSize{640, 384}));
}

}  // namespace
}  // namespace pf
