// Following the screen: a change settles before the content area follows it, and the listeners
// and the device hear of each settled change once.
#include "platform/screen_follower.h"

#include <gtest/gtest.h>

#include "backends/backends.h"
#include "core_fixture.h"
#include "platform/options.h"
#include "platform/trace.h"

namespace pf {
namespace {

class ScreenFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    listener = follower.addListener([this] { heard.push_back(core.stage.contentArea()); });
  }
  const ContentArea& area() const { return core.stage.contentArea(); }

  test::Core core;
  Trace trace{core.clock};
  std::unique_ptr<Device> device = makeRecordingDevice(Options{}, trace);
  ScreenFollower follower{core.stage, core.timers, device.get()};
  std::vector<ContentArea> heard;
  Registration listener;
};

TEST_F(ScreenFollowerTest, AResizeSettlesThenTheAreaIsLaidOutAfreshForTheNewScreen) {
  follower.resized(1600, 1200);
  // Meanwhile the layout as it was, fitted whole and centred.
  EXPECT_EQ(area().actualWidth, 480);
  EXPECT_EQ(area().scale, 1.5f);
  EXPECT_EQ(area().originX, 440);
  EXPECT_TRUE(follower.settling());
  core.stepTo(ScreenFollower::kSettleMs - 1);
  EXPECT_TRUE(heard.empty());
  core.stepTo(ScreenFollower::kSettleMs);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(area().originX, 0) << "no bars: the content reaches every edge";
  EXPECT_EQ(area().scale, 1.5f);
  EXPECT_FLOAT_EQ(area().actualWidth, 1600 / 1.5f);
  EXPECT_EQ(area().actualHeight, 800);
  EXPECT_EQ(device->info().orientation, "landscapeRight");
  EXPECT_EQ(device->info().pixelWidth, 1200) << "held in portrait";
  EXPECT_EQ(device->info().pixelHeight, 1600);
}

TEST_F(ScreenFollowerTest, EveryChangeWaitsAfreshAndOneThatEndsWhereItBeganIsNoChange) {
  // A window dragged by its corner: one settled change, at its last size.
  for (int step = 0; step < 5; ++step) {
    follower.resized(500 + 100 * step, 800);
    core.stepTo(100 * (step + 1));
  }
  EXPECT_TRUE(heard.empty());
  core.stepTo(400 + ScreenFollower::kSettleMs);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(area().pixelWidth, 900);

  follower.resized(390, 844);
  core.stepTo(700);
  follower.resized(900, 800);
  core.stepTo(700 + ScreenFollower::kSettleMs);
  EXPECT_EQ(heard.size(), 1u) << "back where it was before it settled";
  EXPECT_EQ(area().pixelWidth, 900);
  EXPECT_EQ(area().originX, 0);
}

TEST_F(ScreenFollowerTest, ScreenInsetsInPixelsBecomeTheAreasInTheNewUnits) {
  follower.setInsets({0, 47, 21, 47});
  follower.resized(844, 390);
  core.stepTo(ScreenFollower::kSettleMs);
  ASSERT_EQ(heard.size(), 1u);
  const float scale = 390 / 800.0f;
  EXPECT_FLOAT_EQ(area().insets.left, 47 / scale);
  EXPECT_FLOAT_EQ(area().insets.bottom, 21 / scale);
  EXPECT_FLOAT_EQ(area().safe.x1, area().actualWidth - 47 / scale);

  // The notch moves as the phone turns on: the insets alone are a change.
  follower.setInsets({0, 0, 21, 47});
  core.stepTo(2 * ScreenFollower::kSettleMs);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(area().insets.left, 0);
  follower.setInsets({0, 0, 21, 47});
  EXPECT_FALSE(follower.settling()) << "the same insets again are none";

  // Before the app starts, nothing waits and nobody is told.
  follower.resized(390, 844);
  follower.settleNow();
  EXPECT_FALSE(follower.settling());
  EXPECT_EQ(area().pixelWidth, 390);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ScreenFollowerTest, InsetsGivenInContentUnitsStayAsGiven) {
  core.stage.setContentArea(ContentArea::forScreen(480, 800, {30, 0, 20, 0}));
  follower.resized(960, 1600);
  core.stepTo(ScreenFollower::kSettleMs);
  EXPECT_EQ(area().scale, 2);
  EXPECT_EQ(area().insets.top, 30);
  EXPECT_EQ(area().safe.y1, 780);
}

}  // namespace
}  // namespace pf
