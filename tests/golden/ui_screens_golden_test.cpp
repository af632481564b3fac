// Golden screenshots of the screen kit on the three reference screens: a set of buttons, the
// confirmation popup and the explanation popup, drawn by the headless renderer.
#include <gtest/gtest.h>

#include <string>

#include "backends/backends.h"
#include "golden_image.h"
#include "ui/button.h"
#include "ui/button_handler.h"
#include "ui/confirm_popup.h"
#include "ui/explanation_popup.h"
#include "ui/popup.h"
#include "ui_fixture.h"

namespace bb::test {
namespace {

// Builds parts of the screen kit on a stage without a window and compares each picture with a
// stored one, once per screen size. The fixture swaps in a content area of the parameter's size
// after the base set-up, refreshes the app's metrics and lays down the background pictures. Each
// test then adds its widgets to the same view and calls capture(), which may run more than once in
// a test under different names. Widget positions are the same layout coordinates on the three
// screens, apart from rows that hang from the top inset.
struct Screen {
  int width, height;
  pf::Insets insets;
};

class ScreensTest : public UiFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    const Screen s = GetParam();
    // The order counts: the new content area goes in first, then the metrics are refreshed, and
    // only then are deviceWidth and deviceHeight read for the background.
    platform_->stage.setContentArea(pf::ContentArea::forScreen(s.width, s.height, s.insets));
    app_->refreshScreenMetrics();
    // The renderer takes the screen's size in pixels, while the objects below are sized in the
    // layout's own units.
    renderer_ = pf::makeHeadlessRenderer(platform_->stage, s.width, s.height);
    const Vars& v = app_->vars;
    // The layers go into the view before a test adds its widgets, background first, each as large
    // as the device area and placed at its middle.
    for (const char* layer :
         {"background.jpg", "overlay_top.png", "overlay_middle.png", "overlay_bottom.png"}) {
      auto* img = view_->add<pf::ImageObject>(app_->image(layer), v.deviceWidth, v.deviceHeight);
      img->setPosition(v.deviceWidth / 2, v.deviceHeight / 2);
    }
  }

  // The renderer watches the stage, so it goes first.
  void TearDown() override {
    renderer_.reset();
    UiFixture::TearDown();
  }

  // Compares the screen with its golden image, ui_<name>_<width>x<height>.png.
  void capture(const std::string& name) {
    const Screen s = GetParam();
    const std::string golden =
        "ui_" + name + "_" + std::to_string(s.width) + "x" + std::to_string(s.height);
    const std::string path = golden::outputPath(golden + ".png");
    // A picture left by an earlier run must go, or it could be mistaken for this run's result.
    fs::remove(path);
    // A failed assertion leaves only capture(), not the test that called it, so a later capture in
    // the same test still runs.
    ASSERT_TRUE(renderer_->captureScreen(platform_->stage, path));
    const auto result = golden::compareWithExpected(path, golden);
    EXPECT_TRUE(result.matches) << result.message;
  }

  std::unique_ptr<pf::Renderer> renderer_;
};

TEST_P(ScreensTest, Buttons) {
  // The upper rows are measured from the top inset, so they move down on the screen that has one;
  // the rows from 400 to 700 stay at fixed heights.
  const float top = app_->vars.insetOverwriteTop;
  createButton(*app_, *view_, "btn_menu", button_face::smallIcon,
               ButtonContent::icon("btn_menu.png", 30), {40, top + 40});
  float x = 250;
  for (const char* id : {"btn_reset", "btn_next_step", "btn_prev_step", "btn_hint"}) {
    ButtonWithTwin pair =
        createButtonWithTwin(*app_, *view_, id, button_face::smallIcon,
                             ButtonContent::icon(std::string(id) + ".png", 30), {x, top + 40});
    // Two of the four are disabled, so that one picture holds both looks side by side. With steps
    // of 55 the pairs stand at x = 250, 305, 360 and 415.
    pair.setEnabled(std::string(id) != "btn_next_step" && std::string(id) != "btn_prev_step");
    x += 55;
  }
  createButton(*app_, *view_, "btn_explanation", button_face::headerIcon,
               ButtonContent::icon("btn_explanation.png", 35), {360, top + 120});
  createButton(*app_, *view_, "btn_settings", button_face::headerIcon,
               ButtonContent::icon("btn_settings.png", 35), {420, top + 120});
  createButton(*app_, *view_, "close", button_face::close, ButtonContent::label("X", 40),
               {60, top + 120});
  createButton(*app_, *view_, "row", button_face::row, ButtonContent::label(">", 25),
               {140, top + 120});
  float lx = 60;
  for (const char* icon :
       {"icon_rate.png", "icon_facebook.png", "icon_instagram.png", "icon_twitter.png"}) {
    createButton(*app_, *view_, icon, button_face::link, ButtonContent::icon(icon, 40),
                 {lx, top + 200});
    lx += 60;
  }
  createButton(*app_, *view_, "btn_check", button_face::barText,
               ButtonContent::label(app_->str("BTN_CHECKERRORS"), 18), {125, 640});
  Button* pressed =
      createButton(*app_, *view_, "btn_explanation", button_face::barText,
                   ButtonContent::label(app_->str("BTN_EXPLANATION"), 18), {355, 640});
  // The face is lowered directly, without a touch, so the pressed look stays for the picture.
  pressed->lowerFace();
  createButtonWithTwin(*app_, *view_, "btn_eraseerrors", button_face::barText,
                       ButtonContent::label(app_->str("BTN_ERASEERRORS"), 18), {125, 700})
      .setEnabled(false);
  createButton(*app_, *view_, "btn_showsolution", button_face::barText,
               ButtonContent::label(app_->str("BTN_SHOWSOLUTION"), 18), {355, 700});
  createButton(*app_, *view_, "popup_text", button_face::popupText,
               ButtonContent::label(app_->str("BTN_RESUME"), 18), {240, 400});
  capture("buttons");
}

TEST_P(ScreensTest, ConfirmationPopup) {
  createButton(*app_, *view_, "btn_menu", button_face::smallIcon,
               ButtonContent::icon("btn_menu.png", 30), {40, app_->vars.insetOverwriteTop + 40});
  ConfirmPopup c = createConfirmPopup(*app_, *view_, "popup_resume",
                                      {app_->str("POPUP_RESUME_HD"), app_->str("POPUP_RESUME_TXT"),
                                       app_->str("BTN_RESUME"), app_->str("BTN_STARTOVER")});
  // The popup opens over a view that already holds a button, so the picture also records how it
  // looks above other widgets.
  openPopup(*app_, *c.popup, false);
  stepTo(200);
  capture("confirm_popup");
}

TEST_P(ScreensTest, ExplanationPopup) {
  // Declared before the popup, so it outlives it; it starts as an empty object, with no setting
  // stored.
  nlohmann::json settings = nlohmann::json::object();
  ExplanationPopup help(*app_, *view_, settings);
  help.open();
  stepTo(200);
  capture("explanation_popup");
  help.scrollView()->scrollToPosition(400, 0);
  // Time moves on by 16 ms, from 200 to 216, between the scroll and the second picture.
  stepTo(216);
  capture("explanation_popup_scrolled");
}

// The size alone tells the instances apart, as in
// "ReferenceScreens/ScreensTest.Buttons/1080x2400". A second screen of the same size with other
// insets would clash, both in the test's name and in its golden image.
INSTANTIATE_TEST_SUITE_P(ReferenceScreens, ScreensTest,
                         ::testing::Values(Screen{480, 800, {}}, Screen{1080, 2400, {100, 0, 0, 0}},
                                           Screen{1600, 1200, {}}),
                         [](const auto& test) {
                           return std::to_string(test.param.width) + "x" +
                                  std::to_string(test.param.height);
                         });

}  // namespace
}  // namespace bb::test
