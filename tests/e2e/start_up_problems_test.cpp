// Faults outside the game's world, through the real binary: no folder to keep progress in, no
// display, a missing or damaged resource, too little memory. Each is told plainly; none damages
// a file.
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "game_run.h"
#include "test_paths.h"
#include "tmpfs_mount.h"

namespace bb::e2e {
namespace {

using Environment = std::map<std::string, std::optional<std::string>>;

// A move in a puzzle and back to the browser, where its tile then offers to resume.
const char kPlayAMove[] =
    "wait 2600\n"
    "dump first.json\n"
    "tap-id tile_213\n"
    "wait 600\n"
    "tap-id popup_explanation_btn_close\n"
    "wait 300\n"
    "tap-id cell_1\n"
    "wait 500\n"
    "tap-id btn_menu\n"
    "wait 1200\n"
    "dump back.json\n";

bool hasObject(const nlohmann::json& dump, const std::string& id) {
  return !GameRun::object(dump, id).is_null();
}

// The messages the run told a parent.
std::vector<std::string> notices(const GameRun& game) {
  std::vector<std::string> messages;
  for (const auto& line : game.traced("notice")) messages.push_back(line["message"]);
  return messages;
}

// Every path under dir, so that a run can be seen to have written nothing there.
std::vector<std::string> tree(const fs::path& dir) {
  std::vector<std::string> paths;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    paths.push_back(it->path().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Each kind of unusable folder: the parent is told, naming it, and the child plays on from
// memory (the puzzle's move is there when the browser comes back), with nothing written.
TEST(StartUpProblems, AFolderThatCannotKeepProgressIsToldAndTheGamePlaysFromMemory) {
  struct Case {
    const char* kind;
    // Makes the folder's trouble in the run's directory; gives the environment and the folder
    // that must be named.
    std::function<std::pair<Environment, fs::path>(const fs::path& dir)> make;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME is a file",
       [](const fs::path& dir) {
         std::ofstream(dir / "data") << "not a folder";
         return std::make_pair(Environment{{"XDG_DATA_HOME", (dir / "data").string()}},
                               dir / "data/brimble-binary");
       }},
      {"the documents folder is a file",
       [](const fs::path& dir) {
         fs::create_directories(dir / "data");
         std::ofstream(dir / "data/brimble-binary") << "not a folder";
         return std::make_pair(Environment{{"XDG_DATA_HOME", (dir / "data").string()}},
                               dir / "data/brimble-binary");
       }},
      {"a symbolic link loop",
       [](const fs::path& dir) {
         fs::create_directories(dir / "data");
         fs::create_directory_symlink(dir / "data/brimble-binary", dir / "data/brimble-binary");
         return std::make_pair(Environment{{"XDG_DATA_HOME", (dir / "data").string()}},
                               dir / "data/brimble-binary");
       }},
      {"HOME is a file and XDG_DATA_HOME relative",
       [](const fs::path& dir) {
         std::ofstream(dir / "home") << "not a folder";
         return std::make_pair(
             Environment{{"XDG_DATA_HOME", "data"}, {"HOME", (dir / "home").string()}},
             dir / "home/.local/share/brimble-binary");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    GameRun game;
    const auto [environment, folder] = c.make(game.path(""));
    const std::vector<std::string> before = tree(game.path(""));
    ASSERT_EQ(game.runAs(kPlayAMove, {}, environment, false), 0) << game.standardError();
    EXPECT_NE(game.standardError().find("Progress cannot be kept"), std::string::npos)
        << game.standardError();
    EXPECT_NE(game.standardError().find(folder.string()), std::string::npos)
        << game.standardError();
    ASSERT_EQ(notices(game).size(), 1u);
    EXPECT_NE(notices(game)[0].find(folder.string()), std::string::npos) << notices(game)[0];

    EXPECT_TRUE(hasObject(game.readJson(game.path("first.json")), "tile_213_play"));
    EXPECT_TRUE(hasObject(game.readJson(game.path("back.json")), "tile_213_resume"))
        << "the move is kept in memory for the run";
    std::vector<std::string> after = tree(game.path(""));
    std::erase_if(after, [&](const std::string& p) {
      for (const char* made :
           {"temp", "script.txt", "trace.jsonl", "stderr.txt", "first.json", "back.json"})
        if (p.rfind(game.path(made).string(), 0) == 0) return true;
      return false;
    });
    std::erase_if(after, [&](const std::string& p) {
      return std::find(before.begin(), before.end(), p) != before.end();
    });
    EXPECT_EQ(after, std::vector<std::string>{}) << "nothing was written, in no other folder";
  }
}

// With HOME unset the home comes from the password database: for "nobody" that is a folder that
// does not exist and cannot be made, so the game tells and plays from memory.
TEST(StartUpProblems, WithoutHomeThePasswordDatabaseNamesTheFolder) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || !nobody || !nobody->pw_dir)
    GTEST_SKIP() << "only root can run the game as the user nobody";
  const fs::path folder = fs::path(nobody->pw_dir) / ".local/share/brimble-binary";
  if (fs::exists(folder)) GTEST_SKIP() << folder << " exists here";
  GameRun game;
  // The run's directory is written by the game as nobody: its trace, its temporary folder.
  fs::permissions(game.path(""), fs::perms::all);
  fs::permissions(game.path("temp"), fs::perms::all);
  game.setLauncher({"/usr/bin/setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                    "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", "--"});
  ASSERT_EQ(
      game.runAs(kPlayAMove, {}, {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}}, false),
      0)
      << game.standardError();
  ASSERT_EQ(notices(game).size(), 1u);
  EXPECT_NE(notices(game)[0].find(folder.string()), std::string::npos) << notices(game)[0];
  EXPECT_TRUE(hasObject(game.readJson(game.path("back.json")), "tile_213_resume"));
  EXPECT_FALSE(fs::exists(folder));
}

TEST(StartUpProblems, ARelativeXdgDataHomeIsIgnoredForTheHomeFolder) {
  GameRun game;
  fs::create_directories(game.path("home"));
  ASSERT_EQ(game.runAs("wait 2600\n", {},
                       {{"XDG_DATA_HOME", "data"}, {"HOME", game.path("home").string()}}, false),
            0)
      << game.standardError();
  EXPECT_TRUE(notices(game).empty());
  EXPECT_TRUE(fs::exists(game.path("home/.local/share/brimble-binary/settings.json")));
  EXPECT_FALSE(fs::exists(game.path("data")));
}

TEST(StartUpProblems, AReadOnlyFolderIsToldAndItsProgressStaysAsItWas) {
  GameRun game;
  fs::create_directories(game.path("data/brimble-binary"));
  // Read-only: even root cannot write there.
  TmpfsMount readOnly(game.path("data/brimble-binary"), MS_RDONLY, "size=64k");
  if (!readOnly.mounted())
    GTEST_SKIP() << "no read-only mount can be made here: " << readOnly.error();
  ASSERT_EQ(game.runAs(kPlayAMove, {}, {{"XDG_DATA_HOME", game.path("data").string()}}, false), 0)
      << game.standardError();
  ASSERT_EQ(notices(game).size(), 1u);
  EXPECT_NE(notices(game)[0].find("Read-only file system"), std::string::npos) << notices(game)[0];
  EXPECT_TRUE(hasObject(game.readJson(game.path("back.json")), "tile_213_resume"));
  EXPECT_TRUE(tree(game.path("data/brimble-binary")).empty());
}

// A window run with no display ends at once, says so and writes nothing, whatever SDL would
// have fallen back to; one that asks for SDL's invisible driver by name is not refused.
TEST(StartUpProblems, WithoutADisplayAWindowRunEndsAndWritesNothing) {
  const Environment noDisplay = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
  struct Case {
    const char* kind;
    Environment environment;
  };
  const Case cases[] = {
      {"no DISPLAY", {}},
      {"SDL_VIDEODRIVER=x11 without a display", {{"SDL_VIDEODRIVER", "x11"}}},
      {"a dead display", {{"DISPLAY", ":93"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    GameRun game;
    Environment environment = noDisplay;
    environment["SDL_VIDEODRIVER"] = std::nullopt;
    for (const auto& [name, value] : c.environment) environment[name] = value;
    environment["XDG_DATA_HOME"] = game.path("data").string();
    const int status = game.runExactly({"--temp", game.path("temp").string(), "--analytics-url",
                                        "http://127.0.0.1:9", "--trace", game.trace().string()},
                                       environment);
    EXPECT_EQ(status, 1) << game.standardError();
    EXPECT_NE(game.standardError().find("no display was found"), std::string::npos)
        << game.standardError();
    EXPECT_FALSE(fs::exists(game.path("data")));
    EXPECT_FALSE(fs::exists(game.trace()));
  }
}

// A copy of the shipped resources, each entry linked, that a case can then break.
fs::path linkedResources(const GameRun& game) {
  const fs::path shipped = fs::path(::test::sourceDir()) / "resources";
  const fs::path copy = game.path("resources");
  for (const char* dir : {"data", "fonts", "images", "lang", "audio"}) {
    fs::create_directories(copy / dir);
    for (const auto& entry : fs::directory_iterator(shipped / dir))
      fs::create_symlink(entry.path(), copy / dir / entry.path().filename());
  }
  return copy;
}

void replaceWith(const fs::path& file, const std::string& text) {
  fs::remove(file);
  std::ofstream(file, std::ios::binary) << text;
}

TEST(StartUpProblems, AMissingOrDamagedResourceIsNamedAndTheRunEnds) {
  struct Case {
    const char* file;
    std::function<void(const fs::path&)> harm;
    const char* says;
  };
  const auto remove = [](const fs::path& p) { fs::remove_all(p); };
  const Case cases[] = {
      {"data/puzzles.json", remove, "is missing"},
      {"data/puzzles.json", [](const fs::path& p) { replaceWith(p, "[{\"id\": \"1\","); },
       "is damaged"},
      {"data/puzzles.json", [](const fs::path& p) { replaceWith(p, "[]"); }, "is damaged"},
      {"fonts/OpenSans.ttf", remove, "is missing"},
      {"fonts/OpenSans-Bold.ttf", [](const fs::path& p) { replaceWith(p, "\x00\x01\x00\x00"); },
       "is damaged"},
      {"images", remove, "is missing or empty"},
      {"images/launch_logo.png", remove, "is missing"},
      {"lang/en.txt", remove, "is missing"},
      {"lang/en.txt", [](const fs::path& p) { replaceWith(p, ""); }, "is damaged"},
      {"lang/en.txt", [](const fs::path& p) { replaceWith(p, "no texts in here\n"); },
       "is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.says);
    GameRun game;
    const fs::path resources = linkedResources(game);
    c.harm(resources / c.file);
    EXPECT_EQ(game.run("wait 2600\n", {"--resources", resources.string()}), 1);
    const std::string said = game.standardError();
    EXPECT_NE(said.find((resources / c.file).string()), std::string::npos) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_EQ(said.find("unhandled"), std::string::npos) << said;
    ASSERT_EQ(notices(game).size(), 1u);
    EXPECT_TRUE(game.traced("scene").empty()) << "no screen opens";
  }
  // Sounds may be missing: the game plays on, silent.
  GameRun game;
  const fs::path resources = linkedResources(game);
  fs::remove(resources / "audio/click.mp3");
  EXPECT_EQ(game.run("wait 2600\n", {"--resources", resources.string()}), 0)
      << game.standardError();
  EXPECT_TRUE(notices(game).empty());
}

// Too little address space: a clear message and a clean end, before or during play, and the
// files the game had saved are as they were or as it last saved them, never damaged.
TEST(StartUpProblems, TooLittleMemoryEndsWithAMessageAndLeavesEveryFileWhole) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit allows";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit allows";
#endif
#endif
  GameRun first;
  ASSERT_EQ(first.run(kPlayAMove), 0) << first.standardError();
  const std::map<std::string, std::string> saved = filesOf(first.documents());
  ASSERT_TRUE(saved.count("settings.json"));

  // The saved game is resumed and played on.
  const char kResumeAndPlay[] =
      "wait 2600\n"
      "tap-id tile_213\n"
      "wait 600\n"
      "tap-id popup_resume_btn1\n"
      "wait 400\n"
      "tap-id cell_2\n"
      "wait 500\n"
      "tap-id btn_menu\n"
      "wait 1200\n";
  int ranOutOfMemory = 0;
  // Below 60 MB the loader cannot even map the libraries.
  for (const unsigned long megabytes : {60, 70, 80, 90, 100, 200}) {
    SCOPED_TRACE(std::to_string(megabytes) + " MB");
    GameRun game;
    for (const auto& [name, text] : saved) game.writeDocument(name, text);
    game.setLauncher({"/usr/bin/prlimit", "--as=" + std::to_string(megabytes << 20), "--"});
    const int status = game.run(kResumeAndPlay);
    EXPECT_TRUE(status == 0 || status == 1) << status << " " << game.standardError();
    if (megabytes == 200) {
      EXPECT_EQ(status, 0) << "with room the script plays through";
    }
    if (status == 1) {
      ++ranOutOfMemory;
      EXPECT_NE(game.standardError().find("not enough memory"), std::string::npos)
          << game.standardError();
    }
    for (const auto& [name, text] : filesOf(game.documents())) {
      if (name == ".lock") continue;  // the folder's lock, empty
      EXPECT_TRUE(nlohmann::json::accept(text)) << name << ": " << text;
      EXPECT_NE(name.rfind(".save-", 0), 0u) << "a save was left half done: " << name;
    }
  }
  EXPECT_GT(ranOutOfMemory, 0) << "no limit was tight enough to be seen";
}

}  // namespace
}  // namespace bb::e2e
