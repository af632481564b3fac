// Modal popups: the closed state, the opening and closing slides, the overlay that swallows
// touches, and the confirmation layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/button_handler.h"
#include "ui/confirm_popup.h"
#include "ui/popup.h"
#include "ui_fixture.h"

namespace bb::test {
namespace {

using Phase = pf::TouchPhase;

// Popups are built closed by createPopup, moved by openPopup and closePopup, and checked through
// positions, alphas and touches at chosen moments. stepTo takes a point on the test clock, not a
// duration, so the times in a test run on from one another. The slide moves the content from one
// screen height down, where it is out of sight, to 0, and back. The overlay behind it has its own
// alpha, which is why the tests read the two separately. GoogleTest builds a new fixture for each
// test, so no popup carries over into the next one.
class PopupTest : public UiFixture {
 protected:
  Popup* makePopup(bool closeButton = false) {
    return createPopup(*app_, *view_, {"popup_settings", 640, closeButton});
  }
};

TEST_F(PopupTest, BuiltClosedWithItsPanelAndCloseButton) {
  Popup* p = makePopup(true);
  EXPECT_EQ(p->id(), "popup_settings");
  EXPECT_FALSE(p->isShown());
  // The popup sits at the centre of the 480 x 800 stage, while its closed content waits a full 800
  // below that.
  EXPECT_FLOAT_EQ(p->x(), 240);
  EXPECT_FLOAT_EQ(p->y(), 400);
  EXPECT_FLOAT_EQ(p->overlay().alpha(), 0.6f);
  EXPECT_FLOAT_EQ(p->overlay().width(), 480);
  EXPECT_FLOAT_EQ(p->overlay().height(), 800);
  EXPECT_FLOAT_EQ(p->content().y(), 800);
  ASSERT_NE(p->panel(), nullptr);
  EXPECT_FLOAT_EQ(p->panel()->width(), 400);
  EXPECT_FLOAT_EQ(p->panel()->height(), 640);
  ASSERT_TRUE(p->panel()->gradient().has_value());
  EXPECT_EQ(p->panel()->gradient()->top, pf::Color::rgb255(252, 251, 201));
  ASSERT_NE(p->closeButton(), nullptr);
  EXPECT_EQ(p->closeButton()->id(), "popup_settings_btn_close");
  // Measured from the panel's centre, this is its top right corner: 400 / 2 = 200 across and 640 /
  // 2 = 320 up.
  EXPECT_FLOAT_EQ(p->closeButton()->x(), 200);
  EXPECT_FLOAT_EQ(p->closeButton()->y(), -320);
  EXPECT_EQ(createPopup(*app_, *view_, {"popup_reset", 320, false})->closeButton(), nullptr);
}

TEST_F(PopupTest, CoversATallScreen) {
  platform_->stage.setContentArea(pf::ContentArea::forScreen(1080, 2400));
  // The metrics must be refreshed after the content area changes and before the popup is made,
  // because the expected sizes come from vars.
  app_->refreshScreenMetrics();
  Popup* p = makePopup();
  const float h = app_->vars.deviceHeight;
  // Without a screen really taller than 800 the checks below would prove no more than the plain
  // case.
  ASSERT_GT(h, 800);
  EXPECT_FLOAT_EQ(p->overlay().height(), h);
  EXPECT_FLOAT_EQ(p->y(), h / 2);
  EXPECT_FLOAT_EQ(p->content().y(), h);
}

TEST_F(PopupTest, OpensAndClosesIn200Ms) {
  Popup* p = makePopup();
  openPopup(*app_, *p, false);
  EXPECT_TRUE(p->isShown());
  stepTo(100);
  // Half of the 200 ms has passed, so the content has covered half of its 800 units.
  EXPECT_FLOAT_EQ(p->content().y(), 400);
  EXPECT_FLOAT_EQ(p->overlay().alpha(), 0.6f);  // the first opening dims at once
  stepTo(200);
  EXPECT_FLOAT_EQ(p->content().y(), 0);

  // Closing starts at clock time 200, so 300 is its midpoint and 400 its end. The popup counts as
  // shown until then.
  closePopup(*app_, *p);
  stepTo(300);
  EXPECT_TRUE(p->isShown());
  EXPECT_FLOAT_EQ(p->content().y(), 400);
  EXPECT_FLOAT_EQ(p->overlay().alpha(), 0.3f);
  stepTo(400);
  EXPECT_FALSE(p->isShown());
  EXPECT_FLOAT_EQ(p->content().y(), 800);
  EXPECT_FLOAT_EQ(p->overlay().alpha(), 0);

  openPopup(*app_, *p, false);  // later openings fade in from clear
  stepTo(500);
  EXPECT_FLOAT_EQ(p->overlay().alpha(), 0.3f);
  stepTo(600);
  EXPECT_FLOAT_EQ(p->overlay().alpha(), 0.6f);
}

TEST_F(PopupTest, SlowOverlayFadeStillHidesWhenTheSlideEnds) {
  Popup* p = makePopup();
  openPopup(*app_, *p, false);
  stepTo(200);
  // The fade takes 400 ms but the slide still takes 200. At 400 the fade is only half done, 0.6
  // down to 0.3, yet the popup is already hidden.
  closePopup(*app_, *p, 400);
  stepTo(400);
  EXPECT_FALSE(p->isShown());
  EXPECT_FLOAT_EQ(p->overlay().alpha(), 0.3f);
}

TEST_F(PopupTest, CloseDuringTheOpeningSlideEndsHidden) {
  Popup* p = makePopup();
  openPopup(*app_, *p, false);
  stepTo(100);
  closePopup(*app_, *p);
  // The opening slide would have ended at this moment. Stepping here exactly checks that its end
  // does not bring the popup back once the close is over at 300.
  stepTo(200);
  stepTo(300);
  EXPECT_FALSE(p->isShown());
}

TEST_F(PopupTest, BroughtToTheFrontOnlyWhenAsked) {
  Popup* a = makePopup();
  Popup* b = createPopup(*app_, *view_, {"popup_parental", 200, true});
  openPopup(*app_, *a, false);
  // The last child is drawn on top. The second popup was added later and stays there until the
  // first is opened with true.
  EXPECT_EQ(&view_->child(view_->numChildren() - 1), b);
  openPopup(*app_, *a, true);
  EXPECT_EQ(&view_->child(view_->numChildren() - 1), a);
}

TEST_F(PopupTest, OverlaySwallowsTouchesAndTapsWhileOpen) {
  ClickSound click = loadClickSound(*app_);
  // Two counters, because a press can reach the button by two routes: the handler's touch handling
  // and the tap listener.
  int actions = 0, taps = 0;
  ButtonHandler handler(*app_, click, [&](Button&) { ++actions; });
  Button* behind = createButton(*app_, *view_, "btn_menu", button_face::smallIcon,
                                ButtonContent::icon("btn_menu.png", 30), {40, 40});
  handler.attach(*behind);
  behind->addTapListener([&](const pf::TapEvent&) { return ++taps, true; });
  Popup* p = makePopup(true);
  handler.attach(*p->closeButton());

  openPopup(*app_, *p, true);
  stepTo(200);
  touch(Phase::Began, 40, 40);
  touch(Phase::Moved, 45, 60);
  touch(Phase::Ended, 40, 40);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(taps, 0);
  EXPECT_TRUE(p->isShown());  // a tap outside the panel closes nothing
  EXPECT_TRUE(traced("sound").empty());

  // The panel's own controls answer, and at once.
  const pf::Point corner = p->closeButton()->bounds().centre();
  touch(Phase::Began, corner.x, corner.y);
  touch(Phase::Ended, corner.x, corner.y);
  // No time is stepped between the release and this check, so the action has to run within the
  // touch itself.
  EXPECT_EQ(actions, 1);

  closePopup(*app_, *p);
  stepTo(400);
  touch(Phase::Began, 40, 40);
  touch(Phase::Ended, 40, 40);
  // The count goes from 1 to 2: once the close has ended, the same spot reaches the button behind
  // again.
  EXPECT_EQ(actions, 2);
}

TEST_F(PopupTest, ConfirmationLayout) {
  ConfirmPopup c = createConfirmPopup(*app_, *view_, "popup_reset",
                                      {app_->str("POPUP_RESET_HD"), app_->str("POPUP_RESET_TXT"),
                                       app_->str("POPUP_BTN1"), app_->str("POPUP_BTN2")});
  EXPECT_EQ(c.popup->id(), "popup_reset");
  EXPECT_FLOAT_EQ(c.popup->panelHeight(), 320);
  EXPECT_EQ(c.popup->closeButton(), nullptr);
  openPopup(*app_, *c.popup, false);
  stepTo(200);
  const pf::Point centre{240, 400};
  // With the centre at y 400 the header's top edge is at 310 and the body's middle at 350.
  EXPECT_NEAR(c.header->bounds().y1, centre.y - 90, 0.01);
  EXPECT_NEAR(c.header->bounds().centre().x, centre.x, 0.01);
  EXPECT_FLOAT_EQ(c.header->style().fontSize, 76);
  EXPECT_NEAR(c.body->bounds().centre().y, centre.y - 50, 0.01);
  EXPECT_FLOAT_EQ(c.body->style().fontSize, 50);
  EXPECT_FLOAT_EQ(c.body->style().wrapWidth, 720);
  EXPECT_EQ(c.btn1->id(), "popup_reset_btn1");
  EXPECT_EQ(c.btn2->id(), "popup_reset_btn2");
  EXPECT_FLOAT_EQ(c.btn1->y(), 35);
  EXPECT_FLOAT_EQ(c.btn2->y(), 110);
  EXPECT_FLOAT_EQ(c.btn1->shadowLayer().width(), 300);
  auto* label = dynamic_cast<pf::TextObject*>(c.btn1->content());
  // The cast gives null if the button holds something other than text, and the assertion stops the
  // test before label is used.
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), app_->str("POPUP_BTN1"));
}

}  // namespace
}  // namespace bb::test
