// Start-up through the real binary: the splash, the first scene in the device's language, the
// stored settings and statistics.
#include <set>

#include "game_run.h"

namespace bb::e2e {
namespace {

// The texts of one language file.
std::set<std::string> languageTexts(const std::string& code) {
  // Texts are keyed by content, so two keys with the same wording count once; empty entries are
  // dropped because they would tell nothing about the language.
  std::set<std::string> texts;
  for (const auto& [key, text] : GameRun::languageTable(code))
    if (!text.empty()) texts.insert(text);
  return texts;
}

// The dump at 300 has to fall while the splash is still up, and the one at 2800 in all after it
// has gone. The file names are those the test below reads back.
const char kStartScript[] =
    "wait 300\n"
    "dump splash.json\n"
    "screenshot splash.png\n"
    "wait 2500\n"
    "dump first.json\n"
    "screenshot first.png\n"
    "tap-id btn_settings\n"
    "wait 500\n"
    "dump settings_popup.json\n";

TEST(Startup, SplashThenBrowserInTheDeviceLanguage) {
  struct Case {
    const char* device;
    const char* language;
  };
  // The last pair differs on purpose: a device set to "ja" is expected to get English.
  for (const Case& c : {Case{"de", "de"}, Case{"en", "en"}, Case{"es", "es"}, Case{"fr", "fr"},
                        Case{"it", "it"}, Case{"nl", "nl"}, Case{"pt", "pt"}, Case{"ja", "en"}}) {
    GameRun game;
    ASSERT_EQ(game.run(kStartScript, {"--locale", c.device}), 0) << game.standardError();
    const nlohmann::json splash = game.readJson(game.path("splash.json"));
    EXPECT_TRUE(GameRun::object(splash, "launch_logo").value("visible", false)) << c.device;
    const nlohmann::json first = game.readJson(game.path("first.json"));
    EXPECT_EQ(first["scene"], "scene.menu") << c.device;
    // The logo must be gone from the dump altogether, not just hidden.
    EXPECT_TRUE(GameRun::object(first, "launch_logo").is_null()) << c.device;

    // The settings popup speaks the chosen language.
    const std::set<std::string> own = languageTexts(c.language);
    // Each visible text adds 1 if it equals a whole entry of the language's table, else 0: three
    // texts with two found give 2, just enough to pass.
    int shown = 0;
    for (const std::string& text :
         GameRun::visibleTexts(game.readJson(game.path("settings_popup.json"))))
      shown += own.count(text);
    EXPECT_GE(shown, 2) << c.device;

    // This is the language chosen, not the device's, so "ja" leaves "en" here.
    EXPECT_EQ(game.document("settings.json")["isLanguage"], c.language) << c.device;
    EXPECT_EQ(game.document("stats.json"), nlohmann::json({{"times", nlohmann::json::object()}}));
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(game.traced("error").empty()) << game.traced("error").front().dump();
  }
}

TEST(Startup, PartialSettingsAreCompletedAndTheGameStartsMuted) {
  GameRun game;
  // Only this key exists before the run; the others checked below must be added without losing it.
  game.writeDocument("settings.json", R"({"isMute": true})");
  ASSERT_EQ(game.run("wait 2500\ntap-id btn_menu_s2\nwait 500\n"), 0) << game.standardError();
  const nlohmann::json settings = game.document("settings.json");
  EXPECT_EQ(settings["isMute"], true);
  for (const char* key : {"isFirsttime", "isReadexplanation", "isLastDifficulty", "isLastPuzzle",
                          "isAppVersionInstalled", "isDateInstalled", "isLanguage"})
    EXPECT_TRUE(settings.contains(key)) << key;
  const auto sounds = game.traced("sound");
  // Without this an empty trace would pass the loop below unchecked: a muted sound is still
  // traced, at volume 0.
  ASSERT_FALSE(sounds.empty());
  for (const auto& s : sounds) EXPECT_EQ(s["volume"], 0) << s.dump();
}

}  // namespace
}  // namespace bb::e2e
