// Ending a run on every screen and popup, in each of the three ways (the quit alert, "app exit",
// the script's end): the run ends with status 0 and, in the sanitizer build, without a leak
// report or a use after free of what the scenes made.
#include <tuple>

#include "game_run.h"
#include "shipped_puzzles.h"

namespace bb::e2e {
namespace {

enum class Ending { QuitAlert, AppExit, ScriptEnd };

struct Screen {
  const char* name;
  bool inGame;
  // Played first, in a run of its own: a move left behind, so that the game offers to resume.
  bool leaveAMove;
  // From the browser on screen to the state; "TILE" stands for the tile, "SOLVE" for the taps
  // that solve its puzzle.
  const char* steps;
  const char* shown;  // the popup that the state shows, or none
};

const Screen kScreens[] = {
    {"Browser", false, false, "", nullptr},
    {"BrowserExplanation", false, false, "tap-id btn_explanation\nwait 600\n", "popup_explanation"},
    {"Settings", false, false, "tap-id btn_settings\nwait 600\n", "popup_settings"},
    {"ParentalGate", false, false,
     "tap-id btn_settings\nwait 600\ntap-id popup_settings_btn_privacy\nwait 600\n",
     "popup_parental"},
    {"ResetEverything", false, false,
     "tap-id btn_settings\nwait 600\ntap-id popup_settings_btn_resetgame\nwait 600\n",
     "popup_reset"},
    {"GameExplanation", true, false, "tap-id TILE\nwait 1000\n", "popup_explanation"},
    {"Game", true, false, "tap-id TILE\nwait 1000\ntap-id popup_explanation_btn_close\nwait 600\n",
     nullptr},
    {"GameReset", true, false,
     "tap-id TILE\nwait 1000\ntap-id popup_explanation_btn_close\nwait 600\n"
     "tap-id btn_reset\nwait 600\n",
     "popup_reset"},
    {"GameResume", true, true, "tap-id TILE\nwait 1000\n", "popup_resume"},
    {"GameResults", true, false,
     "tap-id TILE\nwait 1000\ntap-id popup_explanation_btn_close\nwait 600\nSOLVEwait 3000\n",
     "popup_finished"},
};

// Cases read by their names in the test's title.
void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }
void PrintTo(Ending e, std::ostream* os) { *os << static_cast<int>(e); }

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

std::string ending(Ending e, bool inGame) {
  switch (e) {
    case Ending::QuitAlert:
      // In the game the key leaves for the browser first; there it asks.
      return std::string(inGame ? "key escape\nwait 1000\n" : "") +
             "key escape\nwait 100\nalert 2\nwait 100\n";
    case Ending::AppExit:
      return "app exit\n";
    case Ending::ScriptEnd:
      break;
  }
  return "";
}

class RunEnding : public ::testing::TestWithParam<std::tuple<Screen, Ending>> {
 protected:
  // The browser's first tile on a fresh start, its puzzle and the first empty cell.
  void chooseTile() {
    ASSERT_EQ(game.run("wait 2600\ndump first.json\n"), 0) << game.standardError();
    std::vector<std::string> tiles = visibleIds(game.readJson(game.path("first.json")), "tile_");
    std::erase_if(tiles, [](const std::string& t) { return !isTile(t); });
    ASSERT_FALSE(tiles.empty());
    tile = tiles.front();
    puzzle = shippedPuzzles().at(tile.substr(5));
    while (puzzle.given.at(firstEmpty) != " ") ++firstEmpty;
  }

  std::string solvingTaps() const {
    std::string taps;
    for (size_t i = 0; i < puzzle.given.size(); ++i)
      if (puzzle.given[i] == " ")
        for (int t = puzzle.solution[i] == "0" ? 1 : 2; t > 0; --t)
          taps += "tap-id cell_" + std::to_string(i + 1) + "\n";
    return taps;
  }

  GameRun game;
  std::string tile;
  Puzzle puzzle;
  size_t firstEmpty = 0;
};

TEST_P(RunEnding, EndsCleanlyWithEverythingTheScenesMadeFreed) {
  const auto& [screen, how] = GetParam();
  ASSERT_NO_FATAL_FAILURE(chooseTile());
  if (screen.leaveAMove) {
    ASSERT_EQ(
        game.run("wait 2600\ntap-id " + tile +
                 "\nwait 1000\ntap-id popup_explanation_btn_close\nwait 600\ntap-id cell_" +
                 std::to_string(firstEmpty + 1) + "\nwait 2000\ntap-id btn_menu\nwait 1200\n"),
        0)
        << game.standardError();
  }
  const std::string steps = replaced(replaced(screen.steps, "TILE", tile), "SOLVE", solvingTaps());
  const std::string script =
      "wait 2600\n" + steps + "dump state.json\n" + ending(how, screen.inGame);
  EXPECT_EQ(game.run(script), 0) << script;
  // Sanitizer reports go to standard error; outside the sanitizer build it stays quiet too.
  EXPECT_EQ(game.standardError().find("Sanitizer"), std::string::npos) << game.standardError();

  const nlohmann::json state = game.readJson(game.path("state.json"));
  EXPECT_EQ(state["scene"], screen.inGame ? "scene.game" : "scene.menu");
  if (screen.shown) {
    EXPECT_TRUE(GameRun::object(state, screen.shown).value("visible", false)) << screen.shown;
  }
  EXPECT_EQ(game.traced("quit").size(), how == Ending::QuitAlert ? 1u : 0u);
}

std::string caseName(const ::testing::TestParamInfo<RunEnding::ParamType>& param) {
  static const char* ways[] = {"QuitAlert", "AppExit", "ScriptEnd"};
  return std::string(std::get<0>(param.param).name) + "_" +
         ways[static_cast<int>(std::get<1>(param.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryScreenEveryWay, RunEnding,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::Values(Ending::QuitAlert, Ending::AppExit,
                                                              Ending::ScriptEnd)),
                         caseName);

}  // namespace
}  // namespace bb::e2e
