// The first load of the shared state: platform flags, version marker, store link, screen
// metrics, the stored settings and statistics, and what gets printed in which build.
#include <chrono>

#include "app_fixture.h"

namespace bb {
namespace {

// The app is started with chosen platform options, and what its first load puts into Vars is
// compared with what it writes to settings.json and stats.json. Tests about stored data start
// once, overwrite the files with writeDocument and relaunch, so that the second load meets the
// altered files. Tests that go through several starts call TearDown between them, and GoogleTest
// calls it again after the body, so it has to bear repeated calls. References to app_->vars belong
// to one start and must be taken anew after the next.
class VarsLoadTest : public test::AppFixture {
 protected:
  static pf::Options device(const std::string& platform, const std::string& store,
                            bool simulator = false) {
    // The locale is fixed because the load stores it as isLanguage, which the default settings are
    // compared against.
    pf::Options o;
    o.platform = platform;
    o.store = store;
    o.simulator = simulator;
    o.locale = "en";
    return o;
  }
};

TEST_F(VarsLoadTest, FlagsVersionMarkerAndStoreLinkFollowThePlatform) {
  struct Case {
    const char* platform;
    const char* store;
    bool simulator;
    const char* versionMarker;
    const char* appstoreUrl;  // empty: no link
  };
  // The table below keeps only pointers into this string, so it has to outlive the table.
  const std::string googlePlay =
      "https://play.google.com/store/apps/details?id=com.fennora.brimblebinary";
  // Android without a known store still gets the Google link, although isAndroidGoogle stays false
  // for it. Platforms that are neither Android nor iOS get the marker "-" and no link.
  const Case cases[] = {
      {"android", "google", false, "10213", googlePlay.c_str()},
      {"android", "none", true, "10213", googlePlay.c_str()},
      {"android", "amazon", false, "10213",
       "https://www.amazon.com/gp/mas/dl/android?p=com.fennora.brimblebinary"},
      {"ios", "apple", false, "1.2.13", "https://apps.apple.com/app/brimble-binary/id6443711325"},
      {"html5", "none", false, "-", ""},
      {"macos", "none", false, "-", ""},
      {"win32", "none", true, "-", ""},
  };
  for (const Case& c : cases) {
    startApp(device(c.platform, c.store, c.simulator));
    const Vars& v = app_->vars;
    // This serves both as the label of a failure and as the key for the flags that depend on
    // platform and store together.
    const std::string what = std::string(c.platform) + "/" + c.store;
    EXPECT_EQ(v.isAndroid, std::string(c.platform) == "android") << what;
    EXPECT_EQ(v.isAndroidGoogle, what == "android/google") << what;
    EXPECT_EQ(v.isAndroidAmazon, what == "android/amazon") << what;
    EXPECT_EQ(v.isAppleDevice, what == "ios/apple") << what;
    EXPECT_EQ(v.isHTML5, std::string(c.platform) == "html5") << what;
    EXPECT_EQ(v.modeSimulator, c.simulator) << what;
    EXPECT_EQ(v.appstore_url, c.appstoreUrl) << what;
    EXPECT_EQ(v.isAppVersionInstalled, c.versionMarker) << what;
    // The marker must reach the file as well as Vars, under both the installed and the
    // notification key.
    const nlohmann::json settings = readDocument("settings.json");
    EXPECT_EQ(settings["isAppVersionInstalled"], c.versionMarker) << what;
    EXPECT_EQ(settings["isAppUpdateNotificationVersion"], c.versionMarker) << what;
    TearDown();
  }
}

TEST_F(VarsLoadTest, FirstRunWritesTheDefaultsAndAnEmptyStatistics) {
  startApp(device("linux", "none"));
  const nlohmann::json settings = readDocument("settings.json");
  const auto secs = static_cast<long long>(platform_->clock.epochSeconds());
  // The clock's seconds are cut down to whole days in UTC and then split into year, month and day.
  const std::chrono::year_month_day day{
      std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{secs}})};
  // The parts are packed into decimal places: 2020, 1 and 1 give 20200000 + 100 + 1 = 20200101.
  const int yyyymmdd = static_cast<int>(day.year()) * 10000 +
                       static_cast<int>(static_cast<unsigned>(day.month())) * 100 +
                       static_cast<int>(static_cast<unsigned>(day.day()));
  // The whole object is compared, so an extra key fails the test just as a missing one does. A new
  // default setting has to be added here and to the key counts in the tests below.
  const nlohmann::json expected = {{"isMute", false},
                                   {"isFirsttime", true},
                                   {"isReadexplanation", false},
                                   {"isLastDifficulty", 1},
                                   {"isLastPuzzle", 0},
                                   {"isGDPR", true},
                                   {"isConsent", true},
                                   {"isAppVersionInstalled", "-"},
                                   {"isAppUpdateNotificationVersion", "-"},
                                   {"isAppUpdateNotification", false},
                                   {"isDateInstalled", yyyymmdd},
                                   {"isUserPref", "logged out"},
                                   {"isLanguage", "en"}};
  EXPECT_EQ(settings, expected);
  EXPECT_EQ(readDocument("stats.json"), nlohmann::json({{"times", nlohmann::json::object()}}));
  EXPECT_EQ(app_->vars.analyticsDateToUse, secs);
  EXPECT_EQ(app_->vars.total_puzzles, static_cast<int>(app_->puzzles.size()));
  EXPECT_GT(app_->vars.total_puzzles, 0);
  // Vars::audio carries the stored isMute value as it is: false here, true in the next test, where
  // the file holds true.
  EXPECT_FALSE(app_->vars.audio);
  EXPECT_EQ(app_->vars.isLastDifficulty, 1);
  EXPECT_EQ(app_->vars.isLastPuzzle, 0);
}

TEST_F(VarsLoadTest, AnOlderSettingsFileGetsOnlyTheMissingKeysAndStatisticsStayAsTheyAre) {
  startApp(device("linux", "none"));
  // Six of these keys are known settings and "custom" is not. Their values differ from the
  // defaults, apart from the language, so overwriting would show.
  const nlohmann::json older = {{"isMute", true},
                                {"isLastDifficulty", 2},
                                {"isLastPuzzle", 17},
                                {"isDateInstalled", 20200101},
                                {"isAppVersionInstalled", "9"},
                                {"isLanguage", "en"},
                                {"custom", "kept"}};
  writeDocument("settings.json", older.dump());
  writeDocument("stats.json", R"({"other":1})");
  relaunch();
  nlohmann::json settings = readDocument("settings.json");
  for (const auto& [key, value] : older.items()) EXPECT_EQ(settings[key], value) << key;
  for (const char* added :
       {"isFirsttime", "isReadexplanation", "isGDPR", "isConsent", "isAppUpdateNotificationVersion",
        "isAppUpdateNotification", "isUserPref"})
    EXPECT_TRUE(settings.contains(added)) << added;
  // The 7 keys of the older file plus the 7 added ones. The unknown key is kept, which makes one
  // more than the 13 defaults.
  EXPECT_EQ(settings.size(), 14u) << settings.dump();
  // Valid JSON is left alone even without "times"; only an unreadable statistics file is replaced.
  EXPECT_EQ(readDocument("stats.json"), nlohmann::json({{"other", 1}}));
  const Vars& v = app_->vars;
  EXPECT_TRUE(v.audio);
  EXPECT_EQ(v.isLastDifficulty, 2);
  EXPECT_EQ(v.isLastPuzzle, 17);
  // The stored marker wins over the "-" that a first run on this platform would write.
  EXPECT_EQ(v.isAppVersionInstalled, "9");
}

TEST_F(VarsLoadTest, GarbledFilesAreReplacedByDefaults) {
  startApp(device("linux", "none"));
  // Both texts break off in the middle of a value, so nothing of them is kept: isMute comes back
  // as the default.
  writeDocument("settings.json", R"({"isMute": tr)");
  writeDocument("stats.json", "[1, 2");
  relaunch();
  EXPECT_EQ(readDocument("settings.json")["isMute"], false);
  EXPECT_EQ(readDocument("settings.json").size(), 13u);
  EXPECT_EQ(readDocument("stats.json"), nlohmann::json({{"times", nlohmann::json::object()}}));
}

TEST_F(VarsLoadTest, DeeplyNestedFilesAndLeftoverTemporariesDoNotSurviveAStart) {
  startApp(device("linux", "none"));
  // The brackets balance, so this is well-formed JSON and a syntax check alone would let it
  // through. It has to be turned down for its depth or for not being an object.
  writeDocument("settings.json", std::string(60000, '[') + std::string(60000, ']'));
  // The content is a valid setting on purpose: the leftover must be deleted at the start, and not
  // taken up as settings.
  writeDocument(".save-Ab12Cd", R"({"isMute": true})");
  relaunch();
  EXPECT_EQ(readDocument("settings.json").size(), 13u) << "the defaults replaced it";
  EXPECT_FALSE(std::filesystem::exists(app_->pf.files.documentsPath(".save-Ab12Cd")));
}

TEST_F(VarsLoadTest, AStoredDifficultyWithoutATabIsTheFirst) {
  // Pairs of stored and expected value. Only 1 and 2 are kept; 0, 3 and -7 all become 1.
  for (const auto& [stored, expected] :
       {std::pair{0, 1}, std::pair{3, 1}, std::pair{-7, 1}, std::pair{2, 2}, std::pair{1, 1}}) {
    startApp(device("linux", "none"));
    nlohmann::json settings = readDocument("settings.json");
    settings["isLastDifficulty"] = stored;
    writeDocument("settings.json", settings.dump());
    relaunch();
    EXPECT_EQ(app_->vars.isLastDifficulty, expected) << stored;
    // The correction is made in Vars only, so the file keeps the odd value and each start corrects
    // it again.
    EXPECT_EQ(readDocument("settings.json")["isLastDifficulty"], stored) << "the file stays";
    TearDown();
  }
}

TEST_F(VarsLoadTest, ScreenMetricsAndInsets) {
  pf::Options exact = device("linux", "none");
  startApp(exact);
  const Vars& v = app_->vars;
  // At exactly 480 x 800 there is no space beyond the base size, so every fraction of it is 0 too.
  for (float extra :
       {v.deviceWidthExtra, v.deviceWidthExtra_2, v.deviceWidthExtra_4, v.deviceWidthExtra_8,
        v.deviceWidthExtra_16, v.deviceHeightExtra, v.deviceHeightExtra_2, v.deviceHeightExtra_4,
        v.deviceHeightExtra_8, v.deviceHeightExtra_16})
    EXPECT_EQ(extra, 0);
  EXPECT_EQ(v.deviceWidth, 480);
  EXPECT_EQ(v.deviceHeight, 800);
  TearDown();

  pf::Options tablet = device("linux", "none");
  tablet.width = 1600;
  tablet.height = 1200;
  tablet.insets = {24, 0, 16, 0};
  startApp(tablet);
  const Vars& t = app_->vars;
  // The height decides the scale: 1200 / 800 = 1.5 pixels per unit. The width is then about 1066.7
  // units, 586.7 more than the base, and a sixteenth of that is about 36.7.
  const float width = 1600 / 1.5f;
  EXPECT_FLOAT_EQ(t.deviceWidth, width);
  EXPECT_FLOAT_EQ(t.deviceWidthExtra, width - 480);
  EXPECT_FLOAT_EQ(t.deviceWidthExtra_16, (width - 480) / 16);
  EXPECT_FLOAT_EQ(t.deviceHeightExtra, 0);
  // The insets are taken as given, not divided by the scale of 1.5, which leaves 800 - 24 - 16 =
  // 760 safe units.
  EXPECT_FLOAT_EQ(t.insetOverwriteTop, 24);
  EXPECT_FLOAT_EQ(t.insetOverwriteBottom, 16);
  EXPECT_FLOAT_EQ(t.deviceHeightSafe, 800 - 24 - 16);
}

TEST_F(VarsLoadTest, PrintingIsSilentInReleaseOnDevicesAndOnInTheSimulator) {
  struct Case {
    const char* platform;
    bool simulator;
    bool prints;
  };
  for (const Case& c : {Case{"linux", false, false}, Case{"linux", true, true},
                        Case{"html5", false, false}, Case{"html5", true, true}}) {
    const std::string what = std::string(c.platform) + (c.simulator ? " simulator" : "");
    ::testing::internal::CaptureStdout();
    // Output is already being captured here, so lines printed during the load count as well.
    startApp(device(c.platform, "none", c.simulator));
    stepTo(16);  // the web build's browser description arrives
    app_->log.debug_system("system line");
    app_->log.debug_scene("scene line");
    app_->log.debug_other("other line");
    // Only the web build has the real library behind this call. Elsewhere the line itself never
    // appears, and the placeholder's warning follows the same printing rule as the log.
    app_->html5_functions->log("library line");
    const std::string out = ::testing::internal::GetCapturedStdout();
    for (const char* line : {"system line", "scene line", "other line"})
      EXPECT_EQ(out.find(line) != std::string::npos, c.prints) << what << ": " << out;
    if (std::string(c.platform) == "html5") {
      // The browser name is stored whether or not printing is on; only its line in the output
      // depends on the simulator.
      EXPECT_EQ(app_->vars.html5browser.value_or(""), "Mozilla Firefox") << what;
      EXPECT_EQ(out.find("Mozilla Firefox") != std::string::npos, c.prints) << what << ": " << out;
      EXPECT_EQ(out.find("library line") != std::string::npos, c.prints) << what << ": " << out;
    } else {
      EXPECT_EQ(out.find(Html5Placeholder::kWarning) != std::string::npos, c.prints)
          << what << ": " << out;
      EXPECT_EQ(out.find("library line"), std::string::npos) << what;
    }
    TearDown();
  }
}

}  // namespace
}  // namespace bb
