// The quit popup through the real binary: back and escape outside the game ask whether to end
// the app, in the current language; only the confirming button ends the run.
#include "game_run.h"

namespace bb::e2e {
namespace {

// The quit alert as the trace shows it, with the texts of the language.
nlohmann::json quitAlert(const std::string& language, long long atMs) {
  auto table = GameRun::languageTable(language);
  return {{"t", atMs},
          {"kind", "alert"},
          {"title", table["POPUP_CLOSE_HD"]},
          {"message", table["POPUP_TXT"]},
          {"buttons", {table["POPUP_BTN2"], table["POPUP_BTN1"]}}};
}

TEST(Quit, BackOpensTheQuitAlertTheFirstButtonKeepsTheAppTheSecondEndsIt) {
  for (const char* language : {"en", "de"}) {
    GameRun game;
    ASSERT_EQ(game.run("wait 2500\n"
                       "key back\nwait 100\nalert 1\nwait 100\ndump kept.json\n"
                       "key escape\nwait 100\nalert 2\nwait 100\ndump gone.json\n",
                       {"--locale", language}),
              0)
        << game.standardError();
    EXPECT_EQ(game.traced("alert"),
              (std::vector<nlohmann::json>{quitAlert(language, 2500), quitAlert(language, 2700)}))
        << language;
    EXPECT_EQ(game.readJson(game.path("kept.json"))["scene"], "scene.menu") << language;
    // The confirming button ends the run there: nothing after it runs.
    const auto quits = game.traced("quit");
    ASSERT_EQ(quits.size(), 1u) << language;
    EXPECT_EQ(quits[0]["t"], 2800) << language;
    EXPECT_EQ(game.traced().back(), quits[0]) << language;
    EXPECT_FALSE(fs::exists(game.path("gone.json"))) << language;
  }
}

TEST(Quit, KeysBeforeAndDuringTheSplashOpenItOnlyTheReleaseActs) {
  GameRun game;
  ASSERT_EQ(game.run("wait 100\nkey back down\nwait 50\nkey back up\nalert 1\n"
                     "wait 850\nkey escape down\nkey escape up\nalert 1\nwait 1500\n"),
            0)
      << game.standardError();
  EXPECT_EQ(game.traced("alert"),
            (std::vector<nlohmann::json>{quitAlert("en", 150), quitAlert("en", 1000)}));
  EXPECT_TRUE(game.traced("quit").empty());
}

TEST(Quit, BackInTheGameReturnsToTheBrowserWithoutAnAlert) {
  GameRun game;
  game.writeDocument("settings.json", R"({"isReadexplanation": true})");
  ASSERT_EQ(game.run("wait 2600\ndump browser.json\n"), 0) << game.standardError();
  const nlohmann::json browser = game.readJson(game.path("browser.json"));
  std::string tile;
  for (const auto& o : browser["objects"]) {
    const std::string id = o["id"].is_string() ? o["id"].get<std::string>() : "";
    if (o.value("visible", false) && id.rfind("tile_", 0) == 0 &&
        id.find('_', 5) == std::string::npos) {
      tile = id;
      break;
    }
  }
  ASSERT_FALSE(tile.empty());
  ASSERT_EQ(game.run("wait 2600\ntap-id " + tile + "\nwait 1000\ndump game.json\n" +
                     "key back\nwait 1000\ndump back.json\n"),
            0)
      << game.standardError();
  EXPECT_EQ(game.readJson(game.path("game.json"))["scene"], "scene.game");
  EXPECT_EQ(game.readJson(game.path("back.json"))["scene"], "scene.menu");
  EXPECT_TRUE(game.traced("alert").empty());
  EXPECT_TRUE(game.traced("quit").empty());
}

}  // namespace
}  // namespace bb::e2e
