// Folders whose names are not ASCII ("Jürgen", an emoji): progress is kept there under exactly
// that name, move after move, and pictures and traces name it as it is; on Windows the default
// folder is the user's roaming application data.
#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#endif

#include "playing_run.h"

namespace bb::e2e {
namespace {

fs::path pathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// Two moves in the tile's first empty cell, then a picture and a dump into the folder.
std::string twoMoves(const std::string& tile, const std::string& folder) {
  const Puzzle puzzle = shippedPuzzles().at(tile.substr(5));
  size_t empty = 0;
  while (puzzle.given.at(empty) != " ") ++empty;
  const std::string cell = "tap-id cell_" + std::to_string(empty + 1) + "\nwait 400\n";
  return "wait 2600\ntap-id " + tile +
         "\nwait 1000\ntap-id popup_explanation_btn_close\nwait 600\n" + cell + cell +
         "screenshot " + folder + "/shot.png\ndump " + folder + "/dump.json\n";
}

TEST(Utf8Paths, ProgressIsKeptInAFolderOfAnyNameMoveAfterMove) {
  for (const std::string name : {"J\xc3\xbcrgen", "\xf0\x9f\x90\xb1Spiele"}) {
    GameRun game;
    const std::string tile = firstTile(game);
    ASSERT_FALSE(tile.empty());
    const std::string folder = utf8Of(game.path("") / pathOf(name));
    ASSERT_EQ(game.runAs(twoMoves(tile, folder), {"--documents", folder}, {}, false), 0)
        << game.standardError();

    // Exactly that name, and no other folder beside it.
    EXPECT_TRUE(fs::is_directory(pathOf(folder))) << name;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(game.path("")))
      if (entry.is_directory()) names.push_back(utf8Of(entry.path().filename()));
    std::vector<std::string> expected = {"documents", "temp", name};
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);

    const std::string key =
        std::string(4 - std::min<size_t>(4, tile.size() - 5), '0') + tile.substr(5);
    const nlohmann::json saved = game.readJson(pathOf(folder) / ("game" + key + ".json"));
    ASSERT_TRUE(saved.is_object()) << "the saved game replaced itself at the second move";
    EXPECT_EQ(saved.value("puzzle_step", -1), 2);
    EXPECT_TRUE(fs::exists(pathOf(folder) / "settings.json"));
    EXPECT_TRUE(fs::exists(pathOf(folder) / "shot.png"));
    EXPECT_TRUE(game.readJson(pathOf(folder) / "dump.json").is_object());
    EXPECT_TRUE(game.traced("save-failed").empty());
    // No save left its temporary file.
    for (const auto& entry : fs::directory_iterator(pathOf(folder)))
      EXPECT_NE(utf8Of(entry.path().filename()).rfind(".save-", 0), 0u) << name;
  }
}

#ifdef _WIN32
// SHGetKnownFolderPath's roaming application data, which follows a family's account.
TEST(Utf8Paths, WithoutAFolderGivenProgressGoesToTheRoamingApplicationData) {
  PWSTR known = nullptr;
  ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known)));
  const fs::path folder = fs::path(known) / "brimble-binary";
  CoTaskMemFree(known);
  std::error_code ec;
  fs::remove_all(folder, ec);
  GameRun game;
  ASSERT_EQ(game.runAs("wait 2600\n", {}, {}, false), 0) << game.standardError();
  EXPECT_TRUE(fs::exists(folder / "settings.json"));
  EXPECT_TRUE(fs::is_empty(game.documents()));
  fs::remove_all(folder, ec);
}
#endif

}  // namespace
}  // namespace bb::e2e
