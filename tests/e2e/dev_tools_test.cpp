// The developer keys through the real binary in the simulator: "[" and a digit switch the
// language and rebuild the browser, "]" saves a screenshot into the temporary directory.
#include <set>

#include "game_run.h"

namespace bb::e2e {
namespace {

// How many of the dump's visible texts come from the language's own file and not from English.
int ownTexts(const nlohmann::json& dump, const std::string& language) {
  // Sets, since only membership matters. A text that reads the same in both tables says nothing
  // about the language on screen, so it is left out of the count: a label spelled alike in Spanish
  // and English adds 0.
  std::set<std::string> own, english;
  for (const auto& [key, text] : GameRun::languageTable(language)) own.insert(text);
  for (const auto& [key, text] : GameRun::languageTable("en")) english.insert(text);
  int count = 0;
  // The dump's texts are a list, so one shown twice counts twice.
  for (const std::string& text : GameRun::visibleTexts(dump))
    count += own.count(text) && !english.count(text);
  return count;
}

TEST(DevTools, BracketThenThreeSwitchesToSpanishAndRebuildsTheBrowser) {
  GameRun game;
  // The switch rebuilds the browser, so the settings are opened again before the second dump; both
  // dumps then show the same place in two languages.
  ASSERT_EQ(game.run("wait 2600\ntap-id btn_settings\nwait 500\ndump before.json\n"
                     "key [\nkey 3\nwait 600\ntap-id btn_settings\nwait 500\ndump after.json\n",
                     {"--simulator", "--locale", "en"}),
            0)
      << game.standardError();
  // Zero here ties the Spanish texts counted later to the key presses and not to the start.
  EXPECT_EQ(ownTexts(game.readJson(game.path("before.json")), "es"), 0);
  const nlohmann::json after = game.readJson(game.path("after.json"));
  EXPECT_EQ(after["scene"], "scene.menu");
  EXPECT_GE(ownTexts(after, "es"), 2);

  std::vector<std::string> scenes;
  for (const auto& s : game.traced("scene")) scenes.push_back(s["name"]);
  // The whole list is compared, so a second rebuild or a missing step in between fails too.
  EXPECT_EQ(scenes,
            (std::vector<std::string>{"scene.menu", "scene.language_change", "scene.menu"}));
  const nlohmann::json settings = game.document("settings.json");
  EXPECT_EQ(settings["isLanguage"], "es");
  EXPECT_EQ(settings["isLanguageOverwrite"], true);
  EXPECT_TRUE(settings.contains("puzzle_order_1"));

  // Pinned: the next start stays Spanish on an English device.
  ASSERT_EQ(game.run("wait 2600\ntap-id btn_settings\nwait 500\ndump next.json\n",
                     {"--simulator", "--locale", "en"}),
            0)
      << game.standardError();
  // The second run shares the first one's documents folder, so the language can only come from the
  // saved settings: the locale option is still "en".
  EXPECT_GE(ownTexts(game.readJson(game.path("next.json")), "es"), 2);
}

TEST(DevTools, DigitsWithoutTheBracketAndOutsideTheSimulatorDoNothing) {
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--simulator"}, std::vector<std::string>{}}) {
    // In the simulator the digit comes without its bracket; outside it the full sequence is
    // pressed, and the screenshot key as well.
    const std::string keys = options.empty() ? "key [\nkey 3\nkey ]\n" : "key 3\n";
    GameRun game;
    ASSERT_EQ(game.run("wait 2600\n" + keys + "wait 600\n", options), 0) << game.standardError();
    // One scene is the browser of the start; a switch would trace three, as in the test above.
    EXPECT_EQ(game.traced("scene").size(), 1u) << options.size();
    EXPECT_EQ(game.document("settings.json")["isLanguage"], "en") << options.size();
    EXPECT_FALSE(game.document("settings.json").contains("isLanguageOverwrite"));
    EXPECT_TRUE(fs::is_empty(game.path("temp"))) << options.size();
  }
}

TEST(DevTools, RightBracketSavesTheScreenAsLanguageModelPixelsAndSeconds) {
  struct Case {
    const char* size;
    const char* orientation;
  };
  for (const Case& c : {Case{"540x960", "portrait"}, Case{"960x540", "landscapeRight"}}) {
    SCOPED_TRACE(c.size);
    GameRun game;
    ASSERT_EQ(
        game.run("wait 2600\nkey [\nkey 1\nwait 600\ndump at.json\nkey ]\nwait 100\n",
                 {"--simulator", "--platform", "android", "--store", "google", "--size", c.size}),
        0)
        << game.standardError();
    // The file name holds the clock's seconds at the key press. The dump comes right before that
    // key with no wait between, so its epoch is the one to expect.
    const long long seconds = game.readJson(game.path("at.json"))["epoch"];
    const fs::path shot = game.path("temp") / ("de_pixel 7_" + std::string(c.size) + "_" +
                                               std::to_string(seconds) + ".png");
    ASSERT_TRUE(fs::exists(shot)) << shot;
    std::ifstream in(shot, std::ios::binary);
    std::string magic(8, '\0');
    // A file shorter than eight bytes leaves zeros at the end, and the comparison fails.
    in.read(magic.data(), 8);
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(game.path("temp")), fs::directory_iterator()),
              1);

    // The device record of the splash's end names the screen's orientation.
    const auto batch = game.readJson(game.documents("device_" + std::to_string(kEpoch) + ".json"));
    // Stops the test unless there is exactly one record, because the next line takes the first
    // without knowing its key.
    ASSERT_EQ(batch["times"].size(), 1u) << batch;
    EXPECT_EQ(batch["times"].begin().value()["orientation"], c.orientation);
  }
}

}  // namespace
}  // namespace bb::e2e
