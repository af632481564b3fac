// A full disk: documents on a small tmpfs filled to the last byte; the game plays and solves a
// puzzle, every file it had stays as it was and no temporary file is left.
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "game_run.h"
#include "shipped_puzzles.h"
#include "tmpfs_mount.h"

namespace bb::e2e {
namespace {

// The exit status that ctest counts as a skip.
constexpr int kSkipped = 77;

// Writes a file until the disk takes no more byte; gives whether it got there.
bool fill(const fs::path& file) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  std::setvbuf(out, nullptr, _IONBF, 0);
  const std::string chunk(4096, 'x');
  while (std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size()) {
  }
  while (std::fwrite("x", 1, 1, out) == 1) {
  }
  const bool full = errno == ENOSPC;
  std::fclose(out);
  return full;
}

TEST(DiskFull, TheGamePlaysAndSolvesWhileItsFilesStayAsTheyWere) {
  GameRun game;
  const TmpfsMount disk(game.documents(), 0, "size=512k");
  if (!disk.mounted()) {
    std::printf("SKIPPED: no tmpfs can be mounted here (%s); run as root to test a full disk\n",
                disk.error());
    std::fflush(stdout);
    fs::remove_all(game.path(""));  // the exit skips the run's own clean-up
    std::_Exit(kSkipped);
  }

  // A first visit while there is room: one move on the first puzzle, then back.
  std::string first =
      "wait 2600\ntap 140 260\nwait 1500\ntap-id popup_explanation_btn_close\nwait 800\n";
  for (int cell = 1; cell <= 12; ++cell) first += "tap-id cell_" + std::to_string(cell) + "\n";
  first += "wait 2000\ntap-id btn_menu\nwait 1200\n";
  ASSERT_EQ(game.run(first), 0) << game.standardError();
  const std::string id = std::to_string(game.document("settings.json").value("isLastPuzzle", 0));
  char key[16];
  std::snprintf(key, sizeof key, "%04d", std::stoi(id));
  ASSERT_TRUE(fs::exists(game.documents("game" + std::string(key) + ".json")));

  const auto before = filesOf(game.documents());
  ASSERT_TRUE(fill(game.documents("filler"))) << "the disk did not fill";

  // Back to the same puzzle on the full disk: resume, solve it, continue to the browser.
  const auto puzzles = shippedPuzzles();
  const Puzzle& puzzle = puzzles.at(id);
  std::string solve = "wait 2600\ntap 140 260\nwait 600\ntap-id popup_resume_btn1\nwait 400\n";
  for (size_t i = 0; i < puzzle.given.size(); ++i) {
    if (puzzle.given[i] != " ") continue;
    // The first visit set cells 1 to 12 to the first picture.
    int taps = puzzle.solution[i] == "0" ? 1 : 2;
    if (i < 12) taps -= 1;
    for (int t = 0; t < taps; ++t) solve += "tap-id cell_" + std::to_string(i + 1) + "\n";
  }
  solve += "wait 3000\ndump solved.json\ntap-id btn_continue\nwait 1500\ndump after.json\n";
  ASSERT_EQ(game.run(solve), 0) << game.standardError();
  EXPECT_TRUE(GameRun::object(game.readJson(game.path("solved.json")), "popup_finished")
                  .value("visible", false));
  EXPECT_EQ(game.readJson(game.path("after.json"))["scene"], "scene.menu");

  auto after = filesOf(game.documents());
  after.erase("filler");
  for (const auto& [name, bytes] : before) {
    ASSERT_TRUE(after.count(name)) << name << " is gone";
    EXPECT_EQ(after.at(name), bytes) << name << " changed";
  }
  for (const auto& [name, bytes] : after) EXPECT_TRUE(before.count(name)) << name << " is new";

  // Every save that failed is on record, the saved game's and the best times' among them.
  std::set<std::string> failed;
  for (const auto& line : game.traced("save-failed")) failed.insert(line["name"]);
  EXPECT_TRUE(failed.count("game" + std::string(key) + ".json"));
  EXPECT_TRUE(failed.count("stats.json"));
}

}  // namespace
}  // namespace bb::e2e
