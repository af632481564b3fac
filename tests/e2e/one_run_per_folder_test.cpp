// Two copies of the game on one documents folder: the first holds it, a second (headless or in
// a window) says that the game is open and ends without touching a file; a holder killed
// outright leaves nothing that stops the next start.
#include <sys/stat.h>

#include "playing_run.h"

namespace bb::e2e {
namespace {

// Every file of the folder with its bytes and its change time, hidden ones included.
std::map<std::string, std::pair<std::string, long long>> snapshot(const fs::path& dir) {
  std::map<std::string, std::pair<std::string, long long>> out;
  for (const auto& [name, bytes] : filesOf(dir)) {
    struct stat st {};
    stat((dir / name).c_str(), &st);
    out[name] = {bytes, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
  }
  return out;
}

// A save cut short, as a kill in the middle of one leaves it.
constexpr const char* kLeftover = ".save-Ab12Cd";

TEST(OneRunPerFolder, ASecondCopyChangesNothingAndSaysTheGameIsOpen) {
  GameRun game;
  const std::string tile = firstTile(game);
  ASSERT_FALSE(tile.empty()) << game.standardError();
  const pid_t first = game.launch(playingScript(tile, 3000), {}, "first");
  ASSERT_GT(first, 0);
  ASSERT_TRUE(waitForFile(game.path("ready.json")));
  // Held still, so that only the second copy could change the folder from here.
  kill(first, SIGSTOP);
  game.writeDocument(kLeftover, "{\"half");
  const auto before = snapshot(game.documents());
  ASSERT_TRUE(before.count(".lock"));

  struct Copy {
    const char* name;
    std::string script;  // a window's copy has none
  };
  // Each would write its settings, its device record and the saved game if it ran, and would
  // remove the leftover.
  const Copy copies[] = {{"headless", "wait 2600\ntap-id " + tile + "\nwait 5000\napp exit\n"},
                         {"window", ""}};
  for (const Copy& copy : copies) {
    // The window's copy runs on SDL's dummy driver, named so that it counts as a display: its
    // alert cannot show, so what it says goes to standard error alone, and nothing waits for a
    // button.
    const ScopedEnvironment noDisplay({{"DISPLAY", std::nullopt},
                                       {"WAYLAND_DISPLAY", std::nullopt},
                                       {"SDL_VIDEODRIVER", "dummy"}});
    const int status = game.finish(
        game.launch(copy.script, {"--trace", game.path(std::string(copy.name) + ".trace").string()},
                    copy.name));
    EXPECT_NE(status, 0) << copy.name;
    EXPECT_NE(game.standardError().find("already open"), std::string::npos)
        << copy.name << ": " << game.standardError();
    EXPECT_EQ(snapshot(game.documents()), before) << copy.name;
    EXPECT_FALSE(fs::exists(game.path(std::string(copy.name) + ".trace"))) << copy.name;
  }

  kill(first, SIGCONT);
  kill(first, SIGTERM);
  EXPECT_EQ(game.finish(first), 0) << game.standardError();
  EXPECT_EQ(game.traced("signal").size(), 1u);
}

TEST(OneRunPerFolder, AHolderKilledOutrightLeavesNothingThatStopsTheNextStart) {
  GameRun game;
  const std::string tile = firstTile(game);
  ASSERT_FALSE(tile.empty()) << game.standardError();
  const pid_t first = game.launch(playingScript(tile, 1000), {}, "first");
  ASSERT_GT(first, 0);
  ASSERT_TRUE(waitForFile(game.path("ready.json")));
  game.writeDocument(kLeftover, "{\"half");
  kill(first, SIGKILL);
  EXPECT_EQ(game.finish(first), 128 + SIGKILL);

  ASSERT_EQ(game.run("wait 2600\ntap-id " + tile + "\nwait 1000\ndump again.json\n"), 0)
      << game.standardError();
  EXPECT_EQ(game.readJson(game.path("again.json"))["scene"], "scene.game");
  // The new holder clears what the killed one left half-saved.
  EXPECT_FALSE(fs::exists(game.documents(kLeftover)));
}

}  // namespace
}  // namespace bb::e2e
