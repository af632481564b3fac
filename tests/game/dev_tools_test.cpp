// The developer tools: the language switch keys, the screenshot name, the performance meter.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "backends/sdl/device_base.h"
#include "engine/shapes.h"
#include "mod/languageswitch.h"
#include "mod/performance.h"
#include "mod/screenshot.h"
#include "platform/system_info.h"
#include "scene/language_change.h"

namespace bb {
namespace {

// Drives the tools through the same entries a device uses: keys go in at the platform's input,
// touches at its stage, and frames come only when a test moves the clock. The language tests then
// read the outcome from the app's variables, settings.json, the scene trace and the calls the
// device recorded. The screenshot name and the texture figure are static functions and need no
// app. This fixture registers a real language change scene and an empty menu for it to end in.
class LanguageSwitchTest : public test::AppFixture {
 protected:
  void SetUp() override {
    startApp();
    platform_->scenes.registerScene(
        "scene.language_change", [this] { return std::make_unique<LanguageChangeScene>(*app_); });
    platform_->scenes.registerScene("scene.menu", [] { return std::make_unique<pf::Scene>(); });
    languageSwitch_ = std::make_unique<LanguageSwitch>(*app_);
  }
  void TearDown() override {
    // The switch was built on the app, so it has to go before the base class destroys the app.
    languageSwitch_.reset();
    AppFixture::TearDown();
  }
  // Sends each key down and up, and both must come back false from dispatchKey. The frames follow
  // only after the last key.
  void keys(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      for (pf::KeyPhase phase : {pf::KeyPhase::Down, pf::KeyPhase::Up})
        EXPECT_FALSE(platform_->input.dispatchKey({name, phase})) << name;
    }
    // Ten frames of 16 ms give a scene change time to pass through the language scene and reach
    // the menu.
    for (long long t = 16; t <= 160; t += 16) stepTo(t);
  }
  std::unique_ptr<LanguageSwitch> languageSwitch_;
};

TEST_F(LanguageSwitchTest, BracketThenDigitSwitchesPinsAndPassesThroughTheLanguageChange) {
  // Written after start-up has loaded the settings, so isMute and isLastDifficulty survive only if
  // the switch keeps what the file holds.
  writeDocument("settings.json", R"({"isMute": true, "isLanguage": "en", "isLastDifficulty": 2})");
  // 9 picks no language and leaves the switch armed, so the 3 after it still counts.
  keys({"[", "9", "3"});
  EXPECT_EQ(app_->vars.language, "es");
  EXPECT_EQ(app_->localize.locale(), "es");
  const nlohmann::json settings = readDocument("settings.json");
  EXPECT_EQ(settings["isLanguage"], "es");
  EXPECT_EQ(settings["isLanguageOverwrite"], true);
  EXPECT_EQ(settings["isMute"], true);
  EXPECT_EQ(settings["isLastDifficulty"], 2);
  EXPECT_EQ(platform_->scenes.currentName(), "scene.menu");
  // The first scene traced is the pass-through, although the menu is current by now.
  EXPECT_EQ(traced("scene").front()["name"], "scene.language_change");
  // The device hears of the language at start and of each change (a page's lang follows).
  std::vector<std::string> told;
  for (const std::string& call : static_cast<pf::DeviceBase&>(platform_->device()).calls())
    if (call.rfind("setLanguage ", 0) == 0) told.push_back(call);
  EXPECT_EQ(told, (std::vector<std::string>{"setLanguage en", "setLanguage es"}));
}

TEST_F(LanguageSwitchTest, DigitAloneDoesNothingAndZeroUnpins) {
  keys({"3"});
  EXPECT_EQ(app_->vars.language, "en");
  EXPECT_TRUE(platform_->scenes.currentName().empty());
  // Each switch needs a bracket of its own: 4 pins a language, then 0 takes the pin away and ends
  // in en.
  keys({"[", "4", "[", "0"});
  EXPECT_EQ(app_->vars.language, "en");
  EXPECT_EQ(readDocument("settings.json")["isLanguageOverwrite"], false);
  keys({"4"});
  EXPECT_EQ(app_->vars.language, "en") << "a switch disarms";
}

TEST(ScreenshotName, LanguageModelPixelsAsTheOrientationShowsThemAndTime) {
  pf::SystemInfo info;
  info.model = "Pixel 7";
  info.pixelWidth = 1080;
  info.pixelHeight = 2400;
  struct Case {
    const char* orientation;
    const char* expected;
  };
  // Both portrait cases keep 1080x2400 and both landscape cases swap it to 2400x1080. The model's
  // name is put in lower case.
  for (const Case& c : {Case{"portrait", "de_pixel 7_1080x2400_1700000000.png"},
                        Case{"portraitUpsideDown", "de_pixel 7_1080x2400_1700000000.png"},
                        Case{"landscapeLeft", "de_pixel 7_2400x1080_1700000000.png"},
                        Case{"landscapeRight", "de_pixel 7_2400x1080_1700000000.png"}}) {
    info.orientation = c.orientation;
    EXPECT_EQ(Screenshot::fileName("de", info, 1700000000), c.expected) << c.orientation;
  }
}

TEST(PerformanceFigures, TextureMegabytesAreCutToTwoDecimalsInShortestForm) {
  EXPECT_EQ(Performance::textureMegabytes(3.25), "3.25");
  // Cut, not rounded: rounding would give 3.26.
  EXPECT_EQ(Performance::textureMegabytes(3.259), "3.25");
  EXPECT_EQ(Performance::textureMegabytes(3.2), "3.2");
  EXPECT_EQ(Performance::textureMegabytes(3.0), "3");
  EXPECT_EQ(Performance::textureMegabytes(0.07), "0.07");
  EXPECT_EQ(Performance::textureMegabytes(0), "0");
}

class PerformanceTest : public test::AppFixture {};

TEST_F(PerformanceTest, MeterUpdatesEveryFrameAndATouchTogglesIt) {
  startApp();
  Performance performance(*app_);
  PerformanceStyle style;
  style.x = 240;
  style.y = 770;
  performance.start(std::nullopt, style);
  EXPECT_EQ(performance.text(), "00 0.00 0000");
  EXPECT_TRUE(platform_->wantsFrame());

  stepTo(20);
  // The clock went from 0 to 20 ms, and 1000 / 20 is 50 frames a second.
  EXPECT_EQ(performance.text().substr(0, 3), "50 ") << "the first frame counts from the start";
  stepTo(36);
  // 36 - 20 is 16 ms, and 1000 / 16 = 62.5 is shown as 62.
  EXPECT_EQ(performance.text().substr(0, 3), "62 ");
  EXPECT_NE(performance.text().find("MB "), std::string::npos);
  EXPECT_NE(performance.text().find(" KB"), std::string::npos);

  // The cast is unchecked: the background has to stay the meter's first child.
  auto& background = static_cast<pf::RectObject&>(performance.meter()->child(0));
  const float wide = background.width();
  platform_->stage.dispatchTouch(pf::TouchPhase::Began, {240, 770});
  platform_->stage.dispatchTouch(pf::TouchPhase::Ended, {240, 770});
  EXPECT_FALSE(performance.active());
  EXPECT_FALSE(background.isVisible());
  const std::string frozen = performance.text();
  // A frame passes while the meter is off, and the text must not move.
  stepTo(52);
  EXPECT_EQ(performance.text(), frozen);

  platform_->stage.dispatchTouch(pf::TouchPhase::Began, {240, 770});
  platform_->stage.dispatchTouch(pf::TouchPhase::Ended, {240, 770});
  EXPECT_TRUE(performance.active());
  EXPECT_TRUE(background.isVisible());
  EXPECT_GE(background.width(), wide) << "the background never narrows";

  performance.destroy();
  EXPECT_EQ(performance.meter(), nullptr);
  // One more frame after destroy, to reach anything the meter might have left listening.
  stepTo(68);
}

}  // namespace
}  // namespace bb
