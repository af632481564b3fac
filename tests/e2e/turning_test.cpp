// Screens that turn while a child plays: a game and the browser built again for each new size,
// the player's place kept, nothing written that the same play upright would not write.
#include "game_run.h"
#include "playing_run.h"
#include "shipped_puzzles.h"

namespace bb::e2e {
namespace {

// The files a visit of one puzzle leaves: its saved game, its steps, the settings, the best
// times. The usage batches are left out: turning sends the device report again.
std::map<std::string, std::string> gameFiles(const GameRun& run) {
  std::map<std::string, std::string> files = filesOf(run.documents());
  std::erase_if(files, [](const auto& entry) {
    return entry.first.rfind("analytics_", 0) == 0 || entry.first.rfind("device_", 0) == 0;
  });
  return files;
}

// Two moves and an undo, some seconds of play, a move more, then back to the browser; with
// "turn" at the two places where the screen may turn.
std::string visitScript(const std::string& tile, const std::vector<size_t>& empty,
                        const std::string& firstTurn, const std::string& secondTurn) {
  const auto cell = [&empty](size_t k) { return "tap-id cell_" + std::to_string(empty[k] + 1); };
  return "wait 2600\ntap-id " + tile +
         "\nwait 1000\ntap-id popup_explanation_btn_close\nwait 600\n" + cell(0) + "\n" + cell(1) +
         "\ntap-id btn_prev_step\nwait 2500\n" + firstTurn +
         "wait 400\ndump turned.json\nscreenshot turned.png\n" + cell(2) + "\nwait 1700\n" +
         secondTurn + "wait 400\ndump upright.json\ntap-id btn_menu\nwait 1200\n";
}

TEST(Turning, AGameTurnedTwiceKeepsItsBoardTimeAndHistoryAndSavesTheMoveAfter) {
  GameRun upright, turned;
  const std::string tile = firstTile(upright);
  ASSERT_FALSE(tile.empty()) << upright.standardError();
  ASSERT_EQ(firstTile(turned), tile);
  const Puzzle puzzle = shippedPuzzles().at(tile.substr(5));
  std::vector<size_t> empty;
  for (size_t i = 0; i < puzzle.given.size() && empty.size() < 3; ++i)
    if (puzzle.given[i] == " ") empty.push_back(i);

  ASSERT_EQ(upright.run(visitScript(tile, empty, "", "")), 0) << upright.standardError();
  ASSERT_EQ(turned.run(visitScript(tile, empty, "resize 844 390\n", "resize 390 844\n")), 0)
      << turned.standardError();

  const nlohmann::json wide = turned.readJson(turned.path("turned.json"));
  EXPECT_EQ(wide["scene"], "scene.game");
  EXPECT_EQ(wide["content"]["pixels"], nlohmann::json::parse("[844, 390]"));
  EXPECT_EQ(wide["content"]["origin"], nlohmann::json::parse("[0, 0]")) << "no bands";
  EXPECT_TRUE(GameRun::object(wide, "btn_next_step").value("visible", false))
      << "the undone move can be redone after the turn";
  const nlohmann::json tall = turned.readJson(turned.path("upright.json"));
  EXPECT_EQ(tall["content"]["pixels"], nlohmann::json::parse("[390, 844]"));
  EXPECT_FALSE(GameRun::object(tall, "btn_next_step").value("visible", true))
      << "the move after the turn ended the redo";

  // Board, history, aids and time as the same play upright leaves them: the timer ran on.
  const nlohmann::json saved = turned.document(
      "game" + std::string(4 - tile.substr(5).size(), '0') + tile.substr(5) + ".json");
  EXPECT_EQ(saved["puzzle_step"], 2);
  EXPECT_GE(saved["playtime"].get<int>(), 5);
  EXPECT_EQ(gameFiles(turned), gameFiles(upright));
  EXPECT_EQ(turned.traced("scene").size(), upright.traced("scene").size())
      << "a rebuild is no new scene";
}

TEST(Turning, TheBrowserKeepsTheTileInViewThroughTurns) {
  GameRun game;
  ASSERT_EQ(game.run("wait 2600\ndump start.json\ndrag 240 700 240 200 400\nwait 1500\n"
                     "dump scrolled.json\nresize 844 390\nwait 400\ndump wide.json\n"
                     "screenshot wide.png\nresize 1366 768\nwait 400\ndump laptop.json\n"
                     "resize 390 844\nwait 400\ndump tall.json\n"),
            0)
      << game.standardError();
  const auto firstTileIn = [&game](const std::string& name) {
    std::vector<std::string> tiles = visibleIds(game.readJson(game.path(name)), "tile_");
    std::erase_if(tiles, [](const std::string& t) { return !isTile(t); });
    return tiles.empty() ? std::string() : tiles.front();
  };
  const std::string first = firstTileIn("scrolled.json");
  ASSERT_FALSE(first.empty());
  ASSERT_NE(first, firstTileIn("start.json")) << "the drag scrolled the list";
  for (const char* name : {"wide.json", "laptop.json", "tall.json"}) {
    const nlohmann::json d = game.readJson(game.path(name));
    EXPECT_EQ(d["scene"], "scene.menu") << name;
    EXPECT_EQ(d["content"]["origin"], nlohmann::json::parse("[0, 0]")) << name;
    EXPECT_TRUE(GameRun::object(d, first).value("visible", false)) << first << " in " << name;
  }
}

}  // namespace
}  // namespace bb::e2e
