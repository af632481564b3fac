// The browser's settings popup, parental gate and game reset, driven by taps as a player would.
#include <gtest/gtest.h>

#include "engine/text_field.h"
#include "menu_fixture.h"
#include "mod/progress/progress_files.h"
#include "scene/menu/parental_gate.h"
#include "scene/menu/settings_popup.h"

namespace bb::test {
namespace {

// Taps and clock steps move the popups through their states, and the checks read what comes out:
// app_->vars, the JSON documents on disk, and the traced sounds and opened links. MenuSettingsTest
// begins with the settings popup open and follows the sound switch, or a link through the gate to
// its delayed opening. MenuResetTest begins with saved progress and the reset question just asked,
// then confirms or cancels it. Fades and delayed actions advance with the stepped time, so the
// step lengths are part of what is tested.
class MenuSettingsTest : public MenuFixture {
 protected:
  // Stays void because ASSERT_TRUE returns from the function it stands in, which here ends the
  // helper and not the calling test.
  void openSettings() {
    startApp();
    stepBy(16);
    tapAndSettle("btn_settings");
    ASSERT_TRUE(layer().settingsPopup().popup().isShown());
  }
  std::vector<float> soundVolumes() {
    std::vector<float> v;
    for (const auto& line : traced("sound")) v.push_back(line["volume"].get<float>());
    return v;
  }
  ParentalGate& gate() { return layer().parentalGate(); }
  // Looked up on each call, since the gate makes a new field when it opens again. A missing field
  // throws, because an ASSERT cannot stand in a function that returns a reference.
  pf::TextField& field() {
    pf::TextField* f = gate().answerField();
    if (!f) throw std::runtime_error("the gate has no answer field");
    return *f;
  }
  std::vector<std::string> openedUrls() {
    std::vector<std::string> urls;
    for (const auto& line : traced("url")) urls.push_back(line["url"]);
    return urls;
  }
};

TEST_F(MenuSettingsTest, TheSoundSwitchPersistsAcrossARestart) {
  openSettings();
  Button& sound = layer().settingsPopup().soundButton();
  EXPECT_EQ(sound.baseLayer().fill(), soundTones(false).base);
  tapId("popup_settings_btn_sound");
  // The flag runs the same way as isMute: true means silence, with the volume at 0.
  EXPECT_TRUE(app_->vars.audio);
  EXPECT_FLOAT_EQ(platform_->audio().volume(), 0);
  EXPECT_EQ(readDoc("settings.json")["isMute"], true);
  EXPECT_EQ(sound.baseLayer().fill(), soundTones(true).base);
  EXPECT_EQ(readDoc("settings.json")["puzzle_order_1"].size(), 20u);  // the rest stays

  restartApp();
  EXPECT_TRUE(app_->vars.audio);
  EXPECT_FLOAT_EQ(platform_->audio().volume(), 0);
  EXPECT_EQ(layer().settingsPopup().soundButton().baseLayer().fill(), soundTones(true).base);
  stepBy(16);
  tapAndSettle("btn_settings");
  tapId("popup_settings_btn_sound");  // its click is silent: the volume is still 0
  EXPECT_FALSE(app_->vars.audio);
  EXPECT_FLOAT_EQ(platform_->audio().volume(), 0.3f);
  EXPECT_EQ(readDoc("settings.json")["isMute"], false);
  tapId("popup_settings_btn_sound");  // switching off is heard
  // Since the restart (a new trace): the settings button and the switch silent, then heard.
  EXPECT_EQ(soundVolumes(), (std::vector<float>{0, 0, 0.3f}));
}

TEST_F(MenuSettingsTest, SumsAddUpWithinTheirRanges) {
  pf::Random random(kSeed);
  std::set<int> answers;
  for (int i = 0; i < 2000; ++i) {
    const ParentalSum s = drawParentalSum(random);
    ASSERT_EQ(s.a + s.b, s.v);
    ASSERT_GE(s.v, 10);
    ASSERT_LE(s.v, 100);
    // Whole-number division after adding 1 rounds to the nearest third: 10 gives 3, 11 gives 4 and
    // 12 gives 4, leaving 7, 7 and 8 for b.
    ASSERT_EQ(s.a, (s.v + 1) / 3);  // v / 3 rounded: never a half
    answers.insert(s.v);
  }
  // From 10 to 100 with both ends there are 91 sums, so each must turn up at least once in the
  // 2000 draws.
  EXPECT_EQ(answers.size(), 91u);
}

TEST_F(MenuSettingsTest, AnswersAreReadAsDecimalNumbers) {
  // Blanks around the number, leading zeros and an empty or zero fraction are accepted. The whole
  // text must be plain digits, though: 4.2e1 equals 42 in value and is still refused.
  struct Case {
    const char* text;
    bool right;
  };
  for (const Case& c :
       {Case{"42", true}, Case{" 42 ", true}, Case{"042", true}, Case{"42.0", true},
        Case{"42.", true}, Case{"\t42\n", true}, Case{"41", false}, Case{"42.5", false},
        Case{"4 2", false}, Case{"42a", false}, Case{"", false}, Case{"  ", false},
        Case{".", false}, Case{"-42", false}, Case{"4.2e1", false}, Case{"abc", false}}) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(isRightAnswer(c.text, 42), c.right);
  }
}

TEST_F(MenuSettingsTest, TheGateTakesOnlyTheRightSumAndThenOpensTheLink) {
  openSettings();
  tapId("popup_settings_btn_privacy");
  // The mode names the link being asked for while the gate is open. A right answer and the close
  // button both clear it.
  EXPECT_EQ(app_->vars.parental_mode, "privacypolicy");
  EXPECT_TRUE(gate().popup().isShown());
  // The settings popup gives way with its overlay fading over 400 ms.
  stepBy(100);
  EXPECT_NEAR(layer().settingsPopup().popup().overlay().alpha(), 0.45f, 0.02f);
  stepBy(150);
  // After 250 ms in all the popup already counts as hidden, although the overlay's fade has not
  // run its full time.
  EXPECT_FALSE(layer().settingsPopup().popup().isShown());

  const ParentalSum sum = gate().sum();
  EXPECT_EQ(sum.a + sum.b, sum.v);
  tapId("answer_field");
  ASSERT_TRUE(field().hasKeyboard());
  EXPECT_EQ(field().text(), "");
  field().typeText(std::to_string(sum.v + 1));
  platform_->stage.focusedTextField()->submit();
  EXPECT_FALSE(field().hasKeyboard());  // the keyboard goes, the gate stays with its sum
  EXPECT_TRUE(gate().isOpen());
  EXPECT_EQ(gate().sum().v, sum.v);
  EXPECT_EQ(field().text(), std::to_string(sum.v + 1));
  // Longer than the delay before a link opens, so a link wrongly started by the refused answer
  // would show up here.
  stepBy(100);
  EXPECT_TRUE(openedUrls().empty());

  tapId("answer_field");
  while (!field().text().empty()) field().backspace();
  // A sum is at least 10 and so has two digits or more. With 42, the 4 alone must leave the gate
  // open and the 2 must close it.
  const std::string answer = std::to_string(sum.v);
  field().typeText(answer.substr(0, 1));
  EXPECT_TRUE(gate().isOpen());
  field().typeText(answer.substr(1));  // right as the last digit comes: no return needed
  EXPECT_FALSE(gate().isOpen());
  // Cleared while the link is still pending, so the delayed opening cannot depend on reading the
  // mode from here.
  EXPECT_FALSE(app_->vars.parental_mode.has_value());
  // Nothing has opened after 9 ms and the link is there after 11, which pins the delay between the
  // two.
  stepBy(9);
  EXPECT_TRUE(openedUrls().empty());
  stepBy(2);
  EXPECT_EQ(openedUrls(), std::vector<std::string>{app_->vars.policy_url});
  // With an empty address the comparison above would prove nothing.
  ASSERT_FALSE(app_->vars.policy_url.empty());
  stepBy(250);
  EXPECT_FALSE(gate().popup().isShown());
  EXPECT_FALSE(layer().settingsPopup().popup().isShown());
}

TEST_F(MenuSettingsTest, ClosingTheGateDropsItsSumAndItsField) {
  openSettings();
  tapAndSettle("popup_settings_btn_facebook");
  EXPECT_EQ(app_->vars.parental_mode, "facebook");
  tapId("answer_field");
  // Kept for its address alone, to show below that the next gate has a different field.
  pf::TextField* earlier = &field();
  const int earlierAnswer = gate().sum().v;
  tapAndSettle("popup_parental_btn_close");
  EXPECT_FALSE(gate().popup().isShown());
  EXPECT_FALSE(app_->vars.parental_mode.has_value());
  EXPECT_FALSE(layer().settingsPopup().popup().isShown());  // back on the browser

  tapAndSettle("btn_settings");
  tapAndSettle("popup_settings_btn_twitter");
  EXPECT_NE(&field(), earlier);
  EXPECT_EQ(field().text(), "");
  tapId("answer_field");
  const int answer = gate().sum().v;
  // Two draws can give the same sum, and then the earlier answer would rightly open the gate.
  if (earlierAnswer != answer) {
    field().typeText(std::to_string(earlierAnswer));
    field().submit();
    EXPECT_TRUE(gate().isOpen());
    tapId("answer_field");
    while (!field().text().empty()) field().backspace();
  }
  field().typeText(std::to_string(answer));
  // The last digit has already closed the gate. A return that follows must not open the link a
  // second time, hence the single address expected below.
  field().submit();
  stepBy(20);
  EXPECT_EQ(openedUrls(), std::vector<std::string>{app_->config.build.twitterUrl});
}

TEST_F(MenuSettingsTest, RatingWithoutAStorePageOpensNothing) {
  openSettings();
  ASSERT_TRUE(app_->vars.appstore_url.empty());  // a desktop build
  tapAndSettle("popup_settings_btn_rate");
  tapId("answer_field");
  field().typeText(std::to_string(gate().sum().v));
  // The right sum closes the gate even when there is no page to open.
  EXPECT_FALSE(gate().isOpen());
  stepBy(50);
  EXPECT_TRUE(openedUrls().empty());
}

class MenuResetTest : public MenuFixture {
 protected:
  // Progress on difficulty 2: a saved game with its steps, a best time, and files of a puzzle
  // that is no longer in the database.
  void makeProgress() {
    startApp();
    const int d2 = order(2)[2];
    writeDoc(savedGameName(d2), {{"finished", 0}});
    writeDoc(stepFileName(d2, 0), {{"step", nlohmann::json::array()}});
    writeDoc(stepFileName(d2, 1), {{"step", nlohmann::json::array()}});
    writeDoc(savedGameName(9999), {{"finished", 0}});
    writeDoc("analytics_1700000000.json", {{"times", nlohmann::json::object()}});
    writeDoc("stats.json", {{"times", {{"0003", "00:02:10"}}}});
    setSetting("isLastDifficulty", 2);
    setSetting("isLastPuzzle", d2);
    setSetting("isMute", true);
    setSetting("isReadexplanation", true);
    // The settings were written to disk behind the running app, and the restart makes it take them
    // up.
    restartApp();
    ASSERT_EQ(layer().puzzles_menu_difficulty(), 2);
    // Read after the restart, so that whatever starting up may write belongs to the baseline.
    before_ = readDoc("settings.json");
    stepBy(16);
    tapAndSettle("btn_settings");
    // Not settled, so a test can watch the settings popup fade. Each test steps time on before it
    // answers the question.
    tapId("popup_settings_btn_resetgame");
  }
  std::vector<std::string> documents() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "documents"))
      names.push_back(e.path().filename().string());
    // Directory iteration has no promised order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  nlohmann::json before_;
};

TEST_F(MenuResetTest, ConfirmingErasesProgressAndShowsDifficultyOne) {
  makeProgress();
  ConfirmPopup& reset = layer().gameReset().popup();
  EXPECT_TRUE(reset.popup->isShown());
  stepBy(100);
  EXPECT_NEAR(layer().settingsPopup().popup().overlay().alpha(), 0.45f, 0.02f);
  stepBy(150);
  tapId("popup_reset_btn1");

  // At once, before the popup has closed.
  EXPECT_EQ(readDoc("stats.json"), (nlohmann::json{{"times", nlohmann::json::object()}}));
  EXPECT_EQ(documents(),
            (std::vector<std::string>{"analytics_1700000000.json", "settings.json", "stats.json"}));
  // Built from the earlier settings with two values replaced, so a change to any other setting
  // fails the comparison.
  nlohmann::json expected = before_;
  expected["isLastDifficulty"] = 1;
  expected["isLastPuzzle"] = 0;
  EXPECT_EQ(readDoc("settings.json"), expected);  // sound, help and orders kept
  EXPECT_EQ(app_->vars.isLastDifficulty, 1);
  EXPECT_EQ(app_->vars.isLastPuzzle, 0);
  EXPECT_TRUE(layer().popup_status().isShown());

  stepBy(210);
  EXPECT_FALSE(layer().popup_status().isShown());
  EXPECT_FALSE(reset.popup->isShown());
  EXPECT_EQ(layer().puzzles_menu_difficulty(), 1);
  for (PuzzleTile* t : layer().list().menu_items()) {
    EXPECT_EQ(fs::path(t->icon().file()).filename(), "btn_pzl_play.png");
    EXPECT_EQ(t->bestTimeText(), nullptr);
  }
  stepBy(500);
  // With no puzzle played last and no solved rows, there is nothing to scroll to. The 500 ms would
  // let a leftover glide show itself.
  EXPECT_FLOAT_EQ(layer().list().menu_scroll()->scrollY(), 0);
}

// Cut short, the reset never leaves a history whose saved game is already gone.
TEST_F(MenuResetTest, StepFilesGoBeforeTheirSavedGames) {
  makeProgress();
  const int d2 = order(2)[2];
  std::vector<std::string> removed;
  pf::Files::setChangeListener([&](const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    // Keeps names that begin with "game", which takes in saved games and step files and leaves out
    // the statistics and settings.
    if (name.rfind("game", 0) == 0) removed.push_back(name);
  });
  stepBy(250);
  tapId("popup_reset_btn1");
  // The listener holds references to locals of this test, so it must be gone before they are.
  pf::Files::setChangeListener({});
  ASSERT_EQ(removed.size(), 4u);
  const auto at = [&](const std::string& name) {
    // A name that was not removed gets 4, past every index, so a step file left behind fails the
    // comparisons below.
    return std::find(removed.begin(), removed.end(), name) - removed.begin();
  };
  // Both step files must go before either saved game, even that of the other puzzle: all steps
  // first, then all games.
  for (const std::string& game : {savedGameName(d2), savedGameName(9999)}) {
    EXPECT_LT(at(stepFileName(d2, 0)), at(game)) << game;
    EXPECT_LT(at(stepFileName(d2, 1)), at(game)) << game;
  }
}

TEST_F(MenuResetTest, CancellingChangesNothing) {
  makeProgress();
  const std::vector<std::string> files = documents();
  const nlohmann::json stats = readDoc("stats.json");
  stepBy(250);
  tapAndSettle("popup_reset_btn2");
  EXPECT_FALSE(layer().gameReset().popup().popup->isShown());
  EXPECT_EQ(documents(), files);
  EXPECT_EQ(readDoc("settings.json"), before_);
  EXPECT_EQ(readDoc("stats.json"), stats);
  EXPECT_EQ(layer().puzzles_menu_difficulty(), 2);
  // No loading popup means that no rebuild of the list was begun.
  EXPECT_FALSE(layer().popup_status().isShown());
}

}  // namespace
}  // namespace bb::test
