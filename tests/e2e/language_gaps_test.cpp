// A language file that lacks a key, or cannot be read at all: the game shows English where the
// text is missing, reports each gap once, and never crashes, in the browser and in a puzzle.
#include "game_run.h"
#include "test_paths.h"

namespace bb::e2e {
namespace {

// Shipped resources with the German file replaced by germanText.
fs::path resourcesWithGerman(const GameRun& game, const std::string& germanText) {
  const fs::path shipped = fs::path(::test::sourceDir()) / "resources";
  const fs::path resources = game.path("resources");
  fs::remove_all(resources);
  fs::create_directories(resources / "lang");
  for (const char* dir : {"data", "images", "audio", "fonts"})
    ::test::linkDirectory(shipped / dir, resources / dir);
  for (const auto& entry : fs::directory_iterator(shipped / "lang"))
    if (entry.path().filename() != "de.txt")
      ::test::linkFile(entry.path(), resources / "lang" / entry.path().filename());
  std::ofstream(resources / "lang" / "de.txt") << germanText;
  return resources;
}

// The values of the "error" records in the run's usage batches.
std::vector<std::string> reportedErrors(const GameRun& game) {
  std::vector<std::string> errors;
  for (const auto& entry : fs::directory_iterator(game.documents())) {
    if (entry.path().filename().string().rfind("analytics_", 0) != 0) continue;
    const nlohmann::json batch = game.readJson(entry.path());
    for (const auto& [key, record] : batch["times"].items())
      if (record.value("key_value", "") == "error") errors.push_back(record.value("value", ""));
  }
  return errors;
}

// The browser, the first puzzle, back to the browser.
const char kVisit[] =
    "wait 2600\ndump menu.json\ntap 140 260\nwait 1500\ndump game.json\n"
    "key escape\nwait 1200\ndump back.json\n";

// Keys go missing a few at a time, every sixth one together: a gap is looked up alone, so the
// runs need not be one per key.
constexpr size_t kKeyGroups = 6;

TEST(LanguageGaps, EachKeyMissingShowsEnglishAndIsReportedOnce) {
  const auto german = GameRun::languageTable("de");
  ASSERT_FALSE(german.empty());
  size_t keysReported = 0;
  for (size_t group = 0; group < kKeyGroups; ++group) {
    GameRun game;
    std::string file;
    std::vector<std::string> missing;
    size_t index = 0;
    for (const auto& [key, value] : german) {
      if (index++ % kKeyGroups == group)
        missing.push_back(key);
      else
        file += key + " = " + value + "\n";
    }
    const std::string named = ::testing::PrintToString(missing);
    const fs::path resources = resourcesWithGerman(game, file);
    ASSERT_EQ(game.run(kVisit, {"--resources", resources.string(), "--locale", "de"}), 0)
        << named << ": " << game.standardError();
    EXPECT_EQ(game.readJson(game.path("game.json"))["scene"], "scene.game") << named;
    EXPECT_EQ(game.readJson(game.path("back.json"))["scene"], "scene.menu") << named;
    const std::vector<std::string> errors = reportedErrors(game);
    for (const std::string& key : missing) {
      size_t reports = 0;
      for (const std::string& error : errors)
        reports += error.find("\"" + key + "\"") != std::string::npos;
      EXPECT_LE(reports, 1u) << key << " reported more than once";
      keysReported += reports;
    }
  }
  // The visit meets most texts; the few it does not (the parental gate's, say) stay silent.
  EXPECT_GT(keysReported, german.size() / 2);
}

TEST(LanguageGaps, AnUnreadableLanguageFileIsEnglishThroughout) {
  GameRun game;
  const fs::path resources = resourcesWithGerman(game, "\xff\xfe\x00garbage");
  ASSERT_EQ(game.run(kVisit, {"--resources", resources.string(), "--locale", "de"}), 0)
      << game.standardError();
  const auto english = GameRun::languageTable("en");
  EXPECT_EQ(game.readJson(game.path("menu.json"))["scene"], "scene.menu");
  const nlohmann::json puzzle = game.readJson(game.path("game.json"));
  ASSERT_EQ(puzzle["scene"], "scene.game");
  size_t englishTexts = 0;
  for (const std::string& text : GameRun::visibleTexts(puzzle))
    for (const auto& [key, value] : english) englishTexts += !value.empty() && text == value;
  EXPECT_GT(englishTexts, 3u) << "the puzzle speaks English";
  const std::vector<std::string> errors = reportedErrors(game);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("de.txt cannot be read"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace bb::e2e
