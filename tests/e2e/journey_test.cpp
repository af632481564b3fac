// A child's and a parent's road through the real binary, stage by stage: choose a puzzle, play a
// move, come back, solve it, switch tabs, mute, pass the parental gate, reset everything. A stage
// that needs an earlier one plays it first on the same documents.
#include <map>

#include "game_run.h"
#include "shipped_puzzles.h"

namespace bb::e2e {
namespace {

// The stages of the road that later ones start from, played on one set of documents.
class Journey : public ::testing::Test {
 protected:
  // First start: the lowest tile on screen of difficulty 1, so that the list must scroll back.
  void chooseTile() {
    ASSERT_EQ(game.run("wait 2600\ndump first.json\nscreenshot first.png\n"), 0)
        << game.standardError();
    std::vector<std::string> tiles = visibleIds(game.readJson(game.path("first.json")), "tile_");
    std::erase_if(tiles, [](const std::string& t) { return !isTile(t); });
    ASSERT_FALSE(tiles.empty());
    tile = tiles.back();
    id = tile.substr(5);
    puzzle = puzzles.at(id);
    key = std::string(4 - std::min<size_t>(4, id.size()), '0') + id;
    while (puzzle.given[firstEmpty] != " ") ++firstEmpty;
  }

  // One move in the first empty cell, then back to the browser.
  void playOneMove() {
    ASSERT_NO_FATAL_FAILURE(chooseTile());
    ASSERT_EQ(game.run("wait 2600\ntap-id " + tile +
                       "\nwait 600\ntap-id popup_explanation_btn_close\nwait 300\n"
                       "tap-id cell_" +
                       std::to_string(firstEmpty + 1) +
                       "\nwait 2000\ntap-id btn_menu\nwait 1200\n"
                       "dump back.json\nscreenshot back.png\n"),
              0)
        << game.standardError();
  }

  // Resumes the game of playOneMove and fills in the rest of the solution.
  void resumeAndSolve() {
    ASSERT_NO_FATAL_FAILURE(playOneMove());
    std::string solve = "wait 2600\ntap-id " + tile +
                        "\nwait 600\ndump resume.json\n"
                        "tap-id popup_resume_btn1\nwait 400\n";
    for (size_t i = 0; i < puzzle.given.size(); ++i) {
      if (puzzle.given[i] != " ") continue;
      int taps = puzzle.solution[i] == "0" ? 1 : 2;
      if (i == firstEmpty) taps -= 1;
      for (int t = 0; t < taps; ++t) solve += "tap-id cell_" + std::to_string(i + 1) + "\n";
    }
    solve +=
        "wait 3000\nscreenshot solved.png\ndump solved.json\ntap-id btn_continue\n"
        "wait 1500\ndump after.json\nscreenshot after.png\n";
    ASSERT_EQ(game.run(solve), 0) << game.standardError();
  }

  const std::map<std::string, Puzzle> puzzles = shippedPuzzles();
  GameRun game;
  std::string tile, id, key;  // the chosen tile, its puzzle id and four-digit file key
  Puzzle puzzle;
  size_t firstEmpty = 0;
};

TEST_F(Journey, FirstStartShowsTheFirstDifficulty) {
  ASSERT_NO_FATAL_FAILURE(chooseTile());
  EXPECT_EQ(puzzle.difficulty, "1");
  EXPECT_EQ(game.document("settings.json")["isLastDifficulty"], 1);
}

TEST_F(Journey, AMoveIsKeptAndTheTileOffersToResumeInView) {
  ASSERT_NO_FATAL_FAILURE(playOneMove());
  const nlohmann::json back = game.readJson(game.path("back.json"));
  EXPECT_TRUE(GameRun::object(back, tile + "_resume").value("visible", false)) << tile;
  EXPECT_TRUE(fs::exists(game.documents("game" + key + ".json")));
}

TEST_F(Journey, SolvingShowsTheResultsThenTheBestTimeOnTheTile) {
  ASSERT_NO_FATAL_FAILURE(resumeAndSolve());
  EXPECT_TRUE(GameRun::object(game.readJson(game.path("resume.json")), "popup_resume")
                  .value("visible", false));
  EXPECT_TRUE(GameRun::object(game.readJson(game.path("solved.json")), "popup_finished")
                  .value("visible", false));
  const nlohmann::json stats = game.document("stats.json");
  ASSERT_TRUE(stats["times"].contains(key)) << stats.dump();
  const std::string best = stats["times"][key];
  const auto afterTexts = GameRun::visibleTexts(game.readJson(game.path("after.json")));
  EXPECT_NE(std::find(afterTexts.begin(), afterTexts.end(), best), afterTexts.end()) << best;
  bool played = false;
  for (const auto& s : game.traced("sound"))
    played |= s["file"].get<std::string>().find("game_win") != std::string::npos;
  EXPECT_TRUE(played);
}

TEST_F(Journey, TheSecondTabThenSoundOffWhichANewStartKeeps) {
  ASSERT_EQ(game.run("wait 2600\ntap-id btn_menu_s2\nwait 600\ndump tab2.json\n"
                     "tap-id btn_settings\nwait 600\ntap-id popup_settings_btn_sound\nwait 300\n"),
            0)
      << game.standardError();
  for (const std::string& t : visibleIds(game.readJson(game.path("tab2.json")), "tile_"))
    if (isTile(t)) {
      EXPECT_EQ(puzzles.at(t.substr(5)).difficulty, "2") << t;
    }
  EXPECT_EQ(game.document("settings.json")["isLastDifficulty"], 2);
  EXPECT_EQ(game.document("settings.json")["isMute"], true);
  ASSERT_EQ(game.run("wait 2600\ntap-id btn_menu_s1\nwait 600\n"), 0) << game.standardError();
  const auto sounds = game.traced("sound");
  ASSERT_FALSE(sounds.empty());
  for (const auto& s : sounds) EXPECT_EQ(s["volume"], 0) << s.dump();
}

// A wrong sum opens nothing, the right one opens the privacy policy. The sum comes from the
// seeded generator, so a first run reads it and a second run from the same documents answers it.
TEST_F(Journey, TheParentalGateOpensThePrivacyPolicyOnTheRightSumOnly) {
  const std::string toGate =
      "wait 2600\ntap-id btn_settings\nwait 600\ntap-id popup_settings_btn_privacy\nwait 600\n";
  ASSERT_EQ(game.run("wait 100\n"), 0) << game.standardError();
  const fs::path before = game.path("documents_before_gate");
  ::test::copyFolder(game.documents(), before);
  ASSERT_EQ(game.run(toGate + "dump gate.json\nscreenshot gate.png\n"), 0) << game.standardError();
  const nlohmann::json gate = game.readJson(game.path("gate.json"));
  const int sum =
      std::stoi(GameRun::object(gate, "popup_parental_first")["text"].get<std::string>()) +
      std::stoi(GameRun::object(gate, "popup_parental_second")["text"].get<std::string>());
  fs::remove_all(game.documents());
  fs::rename(before, game.documents());
  const std::string wrong = std::to_string(sum + 1);
  std::string answer = toGate + "tap-id answer_field\ntype " + wrong + "\nwait 100\n";
  for (size_t i = 0; i < wrong.size(); ++i) answer += "key back\n";
  answer += "type " + std::to_string(sum) + "\nwait 100\n";
  ASSERT_EQ(game.run(answer), 0) << game.standardError();
  const auto urls = game.traced("url");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0]["url"], "https://www.fennora.com/privacy-policy/");
  EXPECT_GT(urls[0]["t"].get<long long>(), 3800 + 100) << "not on the wrong answer";
}

TEST_F(Journey, ResetRemovesSavedGamesAndBestTimesAndGoesBackToTheFirstDifficulty) {
  ASSERT_NO_FATAL_FAILURE(resumeAndSolve());
  ASSERT_EQ(game.run("wait 2600\ntap-id btn_menu_s2\nwait 600\n"), 0) << game.standardError();
  ASSERT_EQ(game.document("settings.json")["isLastDifficulty"], 2);
  ASSERT_FALSE(game.document("stats.json")["times"].empty());
  ASSERT_EQ(game.run("wait 2600\ntap-id btn_settings\nwait 600\n"
                     "tap-id popup_settings_btn_resetgame\nwait 600\ntap-id popup_reset_btn1\n"
                     "wait 800\ndump reset.json\nscreenshot reset.png\n"),
            0)
      << game.standardError();
  EXPECT_TRUE(game.document("stats.json")["times"].empty());
  EXPECT_EQ(game.document("settings.json")["isLastDifficulty"], 1);
  for (const auto& name : fs::directory_iterator(game.documents()))
    EXPECT_EQ(name.path().filename().string().find("game"), std::string::npos) << name.path();
  EXPECT_TRUE(visibleIds(game.readJson(game.path("reset.json")), "tile_" + id + "_resume").empty());
}

}  // namespace
}  // namespace bb::e2e
