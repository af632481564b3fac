// Saved-game and step-file names: padding, parsing all digits, listing and deleting.
#include "mod/progress/progress_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "mod/progress/saved_game_file.h"
#include "mod/progress/step_files.h"
#include "platform/files.h"
#include "platform/json_store.h"
#include "scratch_dir.h"

namespace bb {
namespace {

// Checks names as plain text first, then against real files in a scratch directory, and last
// through StepFiles, which reads, writes, lists and removes the steps of one puzzle. Files put
// there with std::ofstream go round the code under test, so damaged and foreign files can be set
// up. Within a test, later expectations build on what earlier lines left on disk.
TEST(SavedGameFiles, NamesKeepEveryDigit) {
  // The width is a minimum: 12 is padded to 0012 and 12345 keeps its five digits. Step numbers do
  // the same at width three, so 7 becomes 007 and 1000 takes four digits.
  EXPECT_EQ(savedGameName(12), "game0012.json");
  EXPECT_EQ(savedGameName(12345), "game12345.json");
  EXPECT_EQ(stepFileName(12, 7), "game0012_007.json");
  EXPECT_EQ(stepFileName(12, 1000), "game0012_1000.json");
}

TEST(SavedGameFiles, StepNumberOfReadsAllDigits) {
  struct Case {
    const char* name;
    int pzlId;
    int expected;
  };
  // Since 0 is a real step, -1 marks a name that is no step file of the given puzzle.
  const Case cases[] = {
      {"game0012_000.json", 12, 0},     {"game0012_007.json", 12, 7},
      {"game0012_1000.json", 12, 1000}, {"game0012_12345.json", 12, 12345},
      {"game0012.json", 12, -1},        {"game0012_.json", 12, -1},
      {"game0012_01a.json", 12, -1},    {"game0012_007.json.tmp", 12, -1},
      {"game0013_007.json", 12, -1},    {"game00120_007.json", 12, -1},
      {"game12345_002.json", 12345, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(stepNumberOf(c.name, c.pzlId), c.expected) << c.name;
}

TEST(SavedGameFiles, ListsHighestFirstAndDeletesOnlyThatPuzzlesSteps) {
  const ::test::ScratchDir scratch("bb_saved_game_files");
  const std::filesystem::path& dir = scratch.root();
  // Steps 999 and 1000 tell number order from name order: compared as text, "1000" comes before
  // "999".
  for (const char* name : {"game0003_000.json", "game0003_999.json", "game0003_1000.json",
                           "game0003.json", "game0030_001.json", "settings.json"})
    std::ofstream(dir / name) << "{}";
  const pf::Files files("", dir.string(), "");

  EXPECT_EQ(listStepNumbers(files, 3), (std::vector<int>{1000, 999, 0}));
  deleteStepFiles(files, 3);
  EXPECT_TRUE(listStepNumbers(files, 3).empty());
  // The puzzle's own saved game has no step number in its name, so it outlives its steps.
  for (const char* kept : {"game0003.json", "game0030_001.json", "settings.json"})
    EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
}

// One listing stands for a saved-game open per puzzle: it must name exactly the puzzles whose
// savedGameName is on disk.
TEST(SavedGameFiles, OneListingFindsExactlyThePuzzlesWithASavedGame) {
  // A key counts only in the form the padding produces: "12" is too short, and "00012" has a zero
  // beyond width four. A looser reading would let several file names stand for one puzzle.
  EXPECT_EQ(puzzleOfKey("0012"), 12);
  EXPECT_EQ(puzzleOfKey("12345"), 12345);
  for (const char* other : {"12", "00012", "+012", "-001", "00a1", "", " 012"})
    EXPECT_EQ(puzzleOfKey(other), -1) << other;

  const ::test::ScratchDir scratch("bb_saved_game_listing");
  const std::filesystem::path& dir = scratch.root();
  for (const char* name :
       {"game0003.json", "game12345.json", "game0000.json", "game12.json", "game00012.json",
        "game0007_001.json", "game0008.json.tmp", "xgame0009.json", "game.json", "game-001.json",
        "Game0010.json", "settings.json"}) {
#ifdef _WIN32
    // Windows' file names ignore case: this one is game0010.json there.
    if (std::string(name) == "Game0010.json") continue;
#endif
    std::ofstream(dir / name) << "{}";
  }
  // A directory with a fitting name is listed too, hence the 11 expected below; this agrees with
  // exists(), which also accepts directories.
  std::filesystem::create_directory(dir / "game0011.json");
  const pf::Files files("", dir.string(), "");
  const std::unordered_set<int> found = puzzlesWithSavedGame(files);
  EXPECT_EQ(found, (std::unordered_set<int>{0, 3, 11, 12345}));
  for (int id = 0; id <= 13; ++id)
    EXPECT_EQ(found.count(id) > 0, std::filesystem::exists(dir / savedGameName(id))) << id;
}

TEST(StepFiles, AFileThatHoldsNoGridOfTheBoardReadsAsNothing) {
  const ::test::ScratchDir scratch("bb_step_files");
  const std::filesystem::path& dir = scratch.root();
  const pf::Files files("", dir.string(), "");
  const pf::JsonStore store(files);
  StepFiles steps(store, files, 3, 2);
  // Only the first case is a valid grid, and the loop relies on that with k == 0, so new broken
  // cases go after it.
  const char* cases[] = {
      R"({"step": [" ", "0"]})", R"({"step": ["0"]})", R"(["not", "an", "object"])",
      R"({"step": ["0", "x"]})", R"({"step": "01"})",  R"({"other": ["0", "1"]})",
      R"({"step": ["0", 1]})",   "{\"step\": [",
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k]);
    // Each pass replaces step 0 behind the back of steps, so read() must not repeat the grid it
    // returned for the first case. The temporary stream closes at the end of the statement, before
    // the read.
    std::ofstream(dir / stepFileName(3, 0)) << cases[k];
    const auto grid = steps.read(0);
    EXPECT_EQ(k == 0, grid.has_value());
  }
  steps.write(1, {CellCode::Given0, CellCode::One});
  EXPECT_EQ(steps.read(1), (Grid{CellCode::Given0, CellCode::One}));
  // Step 0 still holds the last broken text, yet it is listed: numbers go by file name, not by
  // content.
  EXPECT_EQ(steps.numbers(), (std::vector<int>{1, 0}));
  steps.remove(0);
  EXPECT_EQ(steps.numbers(), (std::vector<int>{1}));
}

// The store keeps what it wrote and which steps exist, and must still answer as the disk does:
// after other files were there first, and after a write or removal that did not reach the disk.
TEST(StepFiles, AnswersAsTheDiskDoesAfterItsOwnChangesAndFailedOnes) {
  const ::test::ScratchDir scratch("bb_step_files_known");
  const std::filesystem::path& dir = scratch.root();
  const pf::Files files("", dir.string(), "");
  const pf::JsonStore store(files);
  const Grid first{CellCode::Given0, CellCode::One}, second{CellCode::Given0, CellCode::Zero};
  // Written before steps exists, so step 5 can only be known from the disk, unlike 2 and 7.
  std::ofstream(dir / stepFileName(3, 5)) << R"({"step": ["0", "1"]})";
  StepFiles steps(store, files, 3, 2);
  EXPECT_EQ(steps.numbers(), (std::vector<int>{5}));

  steps.write(2, first);
  steps.write(7, first);
  // Writing step 2 again must replace its grid without listing the number twice.
  steps.write(2, second);
  EXPECT_EQ(steps.numbers(), (std::vector<int>{7, 5, 2}));
  EXPECT_EQ(steps.read(2), second);
  EXPECT_EQ(steps.read(7), first);
  steps.remove(7);
  EXPECT_EQ(steps.numbers(), (std::vector<int>{5, 2}));
  EXPECT_EQ(steps.read(7), std::nullopt);

  // From here on nothing reaches the disk.
  pf::Files::setCrashPoint([] { return false; });
  // One failure of each kind: an overwrite, a new file and a removal. So step 2 must keep its
  // second grid, 9 must not appear and 5 must stay.
  steps.write(2, first);
  steps.write(9, first);
  steps.remove(5);
  // The hook is set on the class, not on one object, so leaving it in place would also block the
  // writes of later tests in this process.
  pf::Files::setCrashPoint(nullptr);
  EXPECT_EQ(steps.numbers(), listStepNumbers(files, 3));
  EXPECT_EQ(steps.numbers(), (std::vector<int>{5, 2}));
  EXPECT_EQ(steps.read(2), second);
  EXPECT_EQ(steps.read(9), std::nullopt);
}

}  // namespace
}  // namespace bb
