// Each kind of stored file damaged in turn, seven ways: the game still starts, shows the browser
// and opens a puzzle, and leaves every other file as it was.
#include <cstdio>
#include <random>
#include <set>

#include "game_run.h"

namespace bb::e2e {
namespace {

void write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Documents as a player leaves them: settings, statistics, a saved game with its steps and the
// usage batches of the visit.
std::map<std::string, std::string> playedDocuments() {
  GameRun game;
  std::string script =
      "wait 2600\ntap 140 260\nwait 1500\ntap-id popup_explanation_btn_close\n"
      "wait 800\n";
  for (int cell = 1; cell <= 12; ++cell) script += "tap-id cell_" + std::to_string(cell) + "\n";
  script += "wait 200\n";
  EXPECT_EQ(game.run(script), 0) << game.standardError();
  return filesOf(game.documents());
}

bool startsWith(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }
// gameNNNN_NNN.json
bool isStepFile(const std::string& name) { return startsWith(name, "game") && name.size() == 17; }

// The stored files damaged, by what they hold, picked from the played documents' names (in
// order). The step files are alike: the first and the current one stand for the rest.
struct Target {
  const char* label;
  std::vector<std::string> (*pick)(const std::vector<std::string>& names);
  size_t atLeast = 1;  // files a play leaves of this kind
};
const Target kTargets[] = {
    {"settings", [](const auto&) { return std::vector<std::string>{"settings.json"}; }},
    {"stats", [](const auto&) { return std::vector<std::string>{"stats.json"}; }},
    {"saved_game",
     [](const auto& names) {
       std::vector<std::string> picked;
       for (const auto& n : names)
         if (startsWith(n, "game") && !isStepFile(n)) picked.push_back(n);
       return picked;
     }},
    {"first_and_current_step",
     [](const auto& names) {
       std::vector<std::string> steps;
       for (const auto& n : names)
         if (isStepFile(n)) steps.push_back(n);
       if (steps.size() > 2) steps.erase(steps.begin() + 1, steps.end() - 1);
       return steps;
     },
     2},
    {"usage_batches",
     [](const auto& names) {
       std::vector<std::string> picked;
       for (const char* prefix : {"device_", "analytics_"}) {
         for (const auto& n : names) {
           if (startsWith(n, prefix)) {
             picked.push_back(n);
             break;
           }
         }
       }
       return picked;
     }},
};

class DamagedFiles : public ::testing::TestWithParam<Target> {
 protected:
  // One play serves every damage of a kind.
  static void SetUpTestSuite() { played_ = playedDocuments(); }
  static inline std::map<std::string, std::string> played_;
};

TEST_P(DamagedFiles, EachDamagedSevenWaysLeavesTheRestAlone) {
  const auto& played = played_;
  std::vector<std::string> names;
  for (const auto& entry : played) names.push_back(entry.first);
  const std::vector<std::string> kinds = GetParam().pick(names);
  ASSERT_GE(kinds.size(), GetParam().atLeast) << "the played documents lack this kind";
  for (const auto& name : kinds) ASSERT_TRUE(played.count(name)) << name;

  std::mt19937 random(7);
  const std::vector<std::string> damages = {"temp left", "temp only",  "empty",       "truncated",
                                            "random",    "wrong type", "deep nesting"};
  for (const std::string& target : kinds) {
    for (const std::string& damage : damages) {
      SCOPED_TRACE(target + ", " + damage);
      GameRun game;
      for (const auto& [name, bytes] : played) write(game.documents(name), bytes);
      const std::string original = played.at(target);
      const fs::path path = game.documents(target);
      if (damage == "temp left") {
        write(game.documents(".save-Ab3dE9"), original.substr(0, original.size() / 2));
      } else if (damage == "temp only") {
        fs::remove(path);
        write(game.documents(".save-Zz9yX1"), original);
      } else if (damage == "empty") {
        write(path, "");
      } else if (damage == "truncated") {
        write(path, original.substr(0, original.size() / 2));
      } else if (damage == "random") {
        std::string noise(300, '\0');
        for (char& c : noise) c = static_cast<char>(random() & 0xFF);
        write(path, noise);
      } else if (damage == "wrong type") {
        write(path,
              R"({"times": 7, "step": "x", "isMute": "yes", "playtime": [1], "isLastPuzzle": {}})");
      } else {
        write(path, std::string(100000, '[') + std::string(100000, ']'));
      }
      const auto before = filesOf(game.documents());
      // Another hour, so that this visit's own batches have names of their own.
      ASSERT_EQ(game.run("wait 2600\ntap 140 260\nwait 1500\ndump game.json\n",
                         {"--epoch", "1800003600"}),
                0)
          << game.standardError();
      EXPECT_EQ(game.readJson(game.path("game.json"))["scene"], "scene.game");
      const auto after = filesOf(game.documents());
      // The puzzle visited writes its own files, and a damaged saved game takes its steps with
      // it; every other file stays as it was.
      char visited[16];
      std::snprintf(visited, sizeof visited, "game%04d",
                    game.document("settings.json").value("isLastPuzzle", -1));
      const auto ownedByVisit = [&](const std::string& name) {
        return name.rfind(visited, 0) == 0 ||
               (target.rfind("game", 0) == 0 && name.rfind(target.substr(0, 8), 0) == 0);
      };
      for (const auto& [name, bytes] : before) {
        if (name == target || name.rfind(".save-", 0) == 0 || ownedByVisit(name)) continue;
        if (name == "settings.json") continue;  // the visit records the puzzle opened
        ASSERT_TRUE(after.count(name)) << name << " is gone";
        EXPECT_EQ(after.at(name), bytes) << name << " changed";
      }
      for (const auto& [name, bytes] : after) EXPECT_NE(name.rfind(".save-", 0), 0u) << name;
    }
  }
}

std::string targetName(const ::testing::TestParamInfo<Target>& target) {
  return target.param.label;
}

INSTANTIATE_TEST_SUITE_P(StoredFiles, DamagedFiles, ::testing::ValuesIn(kTargets), targetName);

}  // namespace
}  // namespace bb::e2e
