// The signals that end a session (the terminal closing, logging out, a kill, Ctrl-C and
// Ctrl-\) during play: each ends the run as the window's close does, playing time saved.
#include <algorithm>
#include <cstdio>

#include "playing_run.h"

namespace bb::e2e {
namespace {

struct Case {
  const char* name;
  std::vector<int> signals;  // sent back to back
  // The one that may end the run: the system hands pending signals over lowest number first.
  std::vector<std::string> traced;
};

const Case kCases[] = {
    {"Hangup", {SIGHUP}, {"SIGHUP"}},
    {"Quit", {SIGQUIT}, {"SIGQUIT"}},
    {"Terminate", {SIGTERM}, {"SIGTERM"}},
    {"Interrupt", {SIGINT}, {"SIGINT"}},
    // What logind sends at log-out.
    {"LogOut", {SIGTERM, SIGCONT, SIGHUP}, {"SIGTERM", "SIGHUP"}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ExitSignals : public ::testing::TestWithParam<Case> {};

TEST_P(ExitSignals, DuringPlayTheRunEndsOnceWithThePlayingTimeSaved) {
  const Case& c = GetParam();
  GameRun game;
  const std::string tile = firstTile(game);
  ASSERT_FALSE(tile.empty()) << game.standardError();
  const pid_t run = game.launch(playingScript(tile, 5000), {}, "playing");
  ASSERT_GT(run, 0);
  ASSERT_TRUE(waitForFile(game.path("ready.json")));
  for (int s : c.signals) kill(run, s);
  EXPECT_EQ(game.finish(run), 0) << game.standardError();

  const auto signals = game.traced("signal");
  ASSERT_EQ(signals.size(), 1u);
  EXPECT_NE(std::find(c.traced.begin(), c.traced.end(), signals[0]["name"]), c.traced.end())
      << signals[0];
  char saved[32];
  std::snprintf(saved, sizeof saved, "game%04d.json", std::stoi(tile.substr(5)));
  const nlohmann::json savedGame = game.document(saved);
  ASSERT_TRUE(savedGame.is_object()) << saved;
  // At least the seconds played before the dump; the run played on until the signal came.
  EXPECT_GE(savedGame.value("playtime", 0), 5);
}

std::string caseName(const ::testing::TestParamInfo<Case>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(EachWayASessionEnds, ExitSignals, ::testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace bb::e2e
