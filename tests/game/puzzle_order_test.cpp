// The puzzle orders: created once, extended at their end, and the removal of saved games whose
// givens no longer fit their puzzle.
#include "mod/puzzle_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "mod/progress/progress_files.h"
#include "mod/puzzle_db.h"
#include "platform/files.h"
#include "test_paths.h"
#include "ui_fixture.h"

namespace bb::test {
namespace {

struct Record {
  std::string difficulty, boxes;
};

class PuzzleOrderTest : public UiFixture {
 protected:
  static constexpr uint64_t kSeed = 424242;

  void SetUp() override {
    UiFixture::SetUp();
    fs::create_directories(dir_ / "resources/data");
    platform_->random.setSeed(kSeed);
    SCOPED_TRACE("seed " + std::to_string(kSeed));
  }

  // Ids 1.. in the given order; every grid is n x n with a given "9" in its first cell and
  // `gained` extra givens "8" from the second cell on.
  void writeDatabase(const std::vector<Record>& records, int gained = 0) {
    nlohmann::json db = nlohmann::json::array();
    int id = 1;
    for (const Record& r : records) {
      const int n = std::max(parseId(r.boxes), 1);
      std::string grid;
      for (int c = 0; c < n * n; ++c) {
        if (c) grid += ',';
        grid += c == 0 ? '9' : c <= gained ? '8' : ' ';
      }
      db.push_back({{"pzl_id", std::to_string(id++)},
                    {"difficulty", r.difficulty},
                    {"boxes", r.boxes},
                    {"grid_puzzle", grid},
                    {"grid_solution", grid}});
    }
    writeResource("data/puzzles.json", db.dump());
  }

  // The shell's start-up: the shared state, then the puzzle order over its own copies.
  void runStart() {
    app_->loadVars();
    auto settings = platform_->store.load("settings.json");
    const PuzzleDb db = PuzzleDb::load(platform_->store);
    puzzleOrder(*app_, settings && settings->is_object() ? &*settings : nullptr, db);
  }

  nlohmann::json settingsFile() {
    auto s = platform_->store.load("settings.json");
    return s ? *s : nlohmann::json();
  }
  std::vector<int> order(int difficulty) {
    return settingsFile()["puzzle_order_" + std::to_string(difficulty)].get<std::vector<int>>();
  }
  // Marks settings.json so that a rewrite from the shell's copy shows: the mark is gone.
  void markSettingsFile() {
    nlohmann::json s = settingsFile();
    s["untouched"] = true;
    ASSERT_TRUE(platform_->store.save("settings.json", s));
  }
  void writeDoc(const std::string& name, const nlohmann::json& table) {
    ASSERT_TRUE(platform_->store.save(name, table));
  }
  bool docExists(const std::string& name) { return fs::exists(dir_ / "documents" / name); }

  static std::vector<int> sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(PuzzleOrderTest, FirstStartCreatesEachOrderFromItsMembersOnly) {
  // Ids 1..12; 5 is of a third difficulty, 6 and 11 have other sizes.
  writeDatabase({{"1", "6"},
                 {"2", "8"},
                 {"1", "8"},
                 {"2", "6"},
                 {"3", "6"},
                 {"1", "7"},
                 {"1", "6"},
                 {"2", "8"},
                 {"1", "8"},
                 {"1", "6"},
                 {"2", "10"},
                 {"1", "8"}});
  runStart();
  const std::vector<int> one = order(1), two = order(2);
  EXPECT_EQ(sorted(one), (std::vector<int>{1, 3, 7, 9, 10, 12}));
  EXPECT_EQ(sorted(two), (std::vector<int>{2, 4, 8}));
  EXPECT_NE(one, sorted(one)) << "drawn, not in database order";

  // The same database at the next start: nothing is written, the orders stay.
  markSettingsFile();
  runStart();
  EXPECT_TRUE(settingsFile().value("untouched", false));
  EXPECT_EQ(order(1), one);
  EXPECT_EQ(order(2), two);
}

TEST_F(PuzzleOrderTest, NewPuzzlesGoAtTheEndOfTheirOrderOnly) {
  std::vector<Record> records(10, {"1", "6"});
  for (int k : {1, 4, 7}) records[k] = {"2", "8"};
  writeDatabase(records);
  runStart();
  const std::vector<int> one = order(1), two = order(2);

  // Five more of difficulty 1 (ids 11..15): appended in a drawn order; difficulty 2 stays.
  records.resize(15, {"1", "8"});
  writeDatabase(records);
  runStart();
  const std::vector<int> grown = order(1);
  ASSERT_EQ(grown.size(), one.size() + 5);
  EXPECT_TRUE(std::equal(one.begin(), one.end(), grown.begin()));
  EXPECT_EQ(sorted({grown.begin() + one.size(), grown.end()}),
            (std::vector<int>{11, 12, 13, 14, 15}));
  EXPECT_EQ(order(2), two);

  // A stored order longer than its current list stays as it is.
  records.resize(12);
  writeDatabase(records);
  markSettingsFile();
  runStart();
  EXPECT_TRUE(settingsFile().value("untouched", false));
  EXPECT_EQ(order(1), grown);
}

TEST_F(PuzzleOrderTest, OnlyAMissingOrderIsCreatedInThatStart) {
  std::vector<Record> records(6, {"1", "6"});
  records[2] = records[5] = {"2", "6"};
  writeDatabase(records);
  runStart();
  const std::vector<int> one = order(1);

  records.push_back({"1", "8"});  // id 7
  writeDatabase(records);
  nlohmann::json s = settingsFile();
  s.erase("puzzle_order_2");
  writeDoc("settings.json", s);
  runStart();
  EXPECT_EQ(sorted(order(2)), (std::vector<int>{3, 6}));
  EXPECT_EQ(order(1), one) << "extended only at the next start";

  runStart();
  ASSERT_EQ(order(1).size(), one.size() + 1);
  EXPECT_EQ(order(1).back(), 7);
}

// The database read from damaged text: positions stay ids, a record that is not an object is
// an empty one, a value that is not a string is empty text (0 for a number), a key given twice
// takes its last value, and a file that is no array or no JSON at all gives no records.
TEST_F(PuzzleOrderTest, TheDatabaseReadsDamagedTextRecordByRecord) {
  struct Case {
    const char* name;
    std::string text;
    bool loaded;
    // pzl_id, difficulty, boxes, grid_puzzle, grid_solution of each record
    std::vector<std::tuple<int, int, int, std::string, std::string>> records;
  };
  const std::string deep = std::string(70, '[') + std::string(70, ']');
  const Case cases[] = {
      {"plain",
       R"([{"pzl_id":"1","difficulty":"2","boxes":"6","grid_puzzle":"a","grid_solution":"b"}])",
       true,
       {{1, 2, 6, "a", "b"}}},
      {"records that are no objects",
       R"(["x", 3, null, [{"pzl_id":"9"}], {"pzl_id":"5"}])",
       true,
       {{0, 0, 0, "", ""},
        {0, 0, 0, "", ""},
        {0, 0, 0, "", ""},
        {0, 0, 0, "", ""},
        {5, 0, 0, "", ""}}},
      {"values that are no strings",
       R"([{"pzl_id":1,"difficulty":{"a":"2"},"boxes":["6"],"grid_puzzle":null,"grid_solution":true}])",
       true,
       {{0, 0, 0, "", ""}}},
      {"keys given twice, unknown keys, nested values",
       R"([{"pzl_id":"1","pzl_id":7,"boxes":8,"boxes":"8","x":{"pzl_id":"3","y":[1,{"z":2}]},"grid_puzzle":"p"}])",
       true,
       {{0, 0, 8, "p", ""}}},
      {"numbers that are no whole numbers",
       R"([{"pzl_id":"1.5","boxes":"-6","difficulty":"2x"}])",
       true,
       {{0, 0, 0, "", ""}}},
      {"blanks around everything, an empty record",
       "\n [ {\t\"pzl_id\" : \"1\" ,\r\n \"grid_puzzle\":\"a, b\" } , { } ] \n",
       true,
       {{1, 0, 0, "a, b", ""}, {0, 0, 0, "", ""}}},
      {"escapes in keys and values",
       R"([{"pzl_id":"1","grid_puzzle":"a\"b\\c\u0041","pzl\u005fid":"4"}])",
       true,
       {{4, 0, 0, "a\"b\\cA", ""}}},
      {"text beyond ASCII",
       "[{\"grid_puzzle\":\"\xc3\xa9\",\"boxes\":\"6\"}]",
       true,
       {{0, 0, 6, "\xc3\xa9", ""}}},
      {"broken UTF-8", "[{\"pzl_id\":\"1\"},{\"grid_puzzle\":\"\xff\"}]", false, {}},
      {"a raw tab inside a text", "[{\"pzl_id\":\"1\"},{\"grid_puzzle\":\"a\tb\"}]", false, {}},
      {"a comma too many after a record", R"([{"pzl_id":"1"},])", false, {}},
      {"a comma too many inside a record", R"([{"pzl_id":"1",}])", false, {}},
      {"a comma missing", R"([{"pzl_id":"1" "boxes":"6"}])", false, {}},
      {"a text cut short", R"([{"pzl_id":"1)", false, {}},
      {"an empty array", "[]", true, {}},
      {"an object", R"({"pzl_id":"1"})", false, {}},
      {"a string", R"("[]")", false, {}},
      {"cut short", R"([{"pzl_id":"1"},{"pzl_id":)", false, {}},
      {"something after the array", R"([{"pzl_id":"1"}] x)", false, {}},
      {"nested too deep", "[" + deep + "]", false, {}},
      {"empty", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeResource("data/puzzles.json", c.text);
    const PuzzleDb db = PuzzleDb::load(platform_->store);
    EXPECT_EQ(db.loaded(), c.loaded);
    std::vector<std::tuple<int, int, int, std::string, std::string>> read;
    for (const PuzzleRecord& r : db.records())
      read.emplace_back(r.pzl_id, r.difficulty, r.boxes, r.grid_puzzle, r.grid_solution);
    EXPECT_EQ(read, c.records);
  }
}

// The shipped database, read as a tree by the general parser, gives the records the game loads.
TEST_F(PuzzleOrderTest, TheShippedDatabaseReadsAsItsTreeDoes) {
  const std::optional<std::string> text =
      pf::Files::readText((fs::path(::test::sourceDir()) / "resources/data/puzzles.json").string());
  ASSERT_TRUE(text);
  writeResource("data/puzzles.json", *text);
  const nlohmann::json tree = nlohmann::json::parse(*text);
  const PuzzleDb db = PuzzleDb::load(platform_->store);
  ASSERT_TRUE(db.loaded());
  ASSERT_EQ(db.size(), tree.size());
  for (size_t i = 0; i < tree.size(); ++i) {
    const nlohmann::json& t = tree[i];
    const PuzzleRecord& r = db.records()[i];
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(r.pzl_id, std::stoi(t.at("pzl_id").get<std::string>()));
    EXPECT_EQ(r.difficulty, std::stoi(t.at("difficulty").get<std::string>()));
    EXPECT_EQ(r.boxes, std::stoi(t.at("boxes").get<std::string>()));
    EXPECT_EQ(r.grid_puzzle, t.at("grid_puzzle").get<std::string>());
    EXPECT_EQ(r.grid_solution, t.at("grid_solution").get<std::string>());
  }
}

TEST_F(PuzzleOrderTest, WithoutSettingsNoOrderIsMadeButStaleGamesStillGo) {
  writeDatabase({{"1", "6"}, {"2", "6"}}, 1);
  writeDoc(savedGameName(1), {{"step", {"9", "8", "8"}}});  // cell 3 is no given any more
  app_->loadVars();
  const PuzzleDb db = PuzzleDb::load(platform_->store);
  nlohmann::json before = settingsFile();
  puzzleOrder(*app_, nullptr, db);
  EXPECT_EQ(settingsFile(), before);
  EXPECT_FALSE(settingsFile().contains("puzzle_order_1"));
  EXPECT_FALSE(docExists(savedGameName(1)));
}

TEST_F(PuzzleOrderTest, SavedGamesWhoseGivensNoLongerFitAreRemovedWithTheirSteps) {
  // Every grid now has givens at cells 1 to 3: "9", "8", "8".
  writeDatabase(std::vector<Record>(6, {"1", "6"}), 2);
  const auto grid = [](std::vector<std::string> head) {
    head.resize(36, " ");
    return head;
  };
  writeDoc(savedGameName(1), {{"step", grid({"9", "8", "8", "8"})}});  // cell 4 lost its given
  writeDoc(savedGameName(2), {{"step", grid({"8", "8", "8"})}});       // an "8" on the "9"
  writeDoc(savedGameName(3), {{"step", grid({"9", " ", "1"})}});       // the puzzle gained givens
  writeDoc(savedGameName(4), nlohmann::json::object());                // no grid yet
  std::ofstream(dir_ / "documents" / savedGameName(5)) << "{\"step\": [\"8\"";  // unreadable
  writeDoc(savedGameName(6), {{"step", grid({"9", "8", "8"})}});                // all still fit
  for (int id : {1, 2, 3})
    for (int step : {0, 1, 2}) writeDoc(stepFileName(id, step), {{"step", grid({})}});
  writeDoc("stats.json", {{"times", {{"0001", "00:01:00"}}}});

  runStart();
  for (int id : {1, 2}) {
    SCOPED_TRACE("puzzle " + std::to_string(id));
    EXPECT_FALSE(docExists(savedGameName(id)));
    for (int step : {0, 1, 2}) EXPECT_FALSE(docExists(stepFileName(id, step)));
  }
  for (int id : {3, 4, 5, 6}) EXPECT_TRUE(docExists(savedGameName(id))) << id;
  for (int step : {0, 1, 2}) EXPECT_TRUE(docExists(stepFileName(3, step)));
  EXPECT_EQ(platform_->store.load("stats.json")->at("times").at("0001"), "00:01:00");
}

TEST_F(PuzzleOrderTest, ShuffleGivesEveryArrangementAndLeavesShortListsAlone) {
  for (const std::vector<int>& shortList : {std::vector<int>{}, std::vector<int>{7}}) {
    std::vector<int> list = shortList;
    shuffleTable(list, platform_->random);
    EXPECT_EQ(list, shortList);
  }
  std::set<std::vector<int>> seen;
  for (int draw = 0; draw < 200; ++draw) {
    std::vector<int> list = {1, 2, 3};
    shuffleTable(list, platform_->random);
    EXPECT_EQ(sorted(list), (std::vector<int>{1, 2, 3}));
    seen.insert(list);
  }
  EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
}  // namespace bb::test
