// Durable JSON saves: a settings-sized table and a 200-entry table, into a temporary directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/json_store.h"

namespace {

// Times pf::JsonStore::saveFile on two tables of different size. Each benchmark builds its table
// and hands it to saveBench, which saves it to one path again and again, so building the JSON
// stays outside the timed loop. A TempDir lives as long as one saveBench call and takes the saved
// file with it on every return, including the failing ones.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brimble-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern's own buffer, so pattern holds the real name
    // afterwards. On failure it gives null and path_ stays empty, which ok() reports.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    // With an error code remove_all reports a failed removal without throwing, which in a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

nlohmann::json settingsTable() {
  nlohmann::json order = nlohmann::json::array();
  // 37 and 100 share no factor, so each number from 0 to 99 comes exactly once, in scattered
  // order: 0, 37, 74, 11 and so on.
  for (int i = 0; i < 100; ++i) order.push_back((i * 37) % 100);
  return {{"isMute", false},
          {"isFirsttime", true},
          {"isReadexplanation", false},
          {"isLastDifficulty", 1},
          {"isLastPuzzle", 0},
          {"isGDPR", true},
          {"isConsent", true},
          {"isAppVersionInstalled", "-"},
          {"isAppUpdateNotificationVersion", "-"},
          {"isAppUpdateNotification", false},
          {"isDateInstalled", 20240131},
          {"isUserPref", "logged out"},
          {"isLanguage", "en"},
          {"puzzle_order_1", order},
          {"puzzle_order_2", order}};
}

// Like an analytics batch with 200 event records.
nlohmann::json twoHundredEntries() {
  nlohmann::json times = nlohmann::json::object();
  for (int i = 0; i < 200; ++i) {
    // The suffix runs from 1 to 200 and keeps the keys distinct; a repeated key would overwrite
    // its entry and shrink the table.
    times["1700000000_" + std::to_string(i + 1)] = {{"analytics_type", "event"},
                                                    {"key_value", "leak"},
                                                    {"value", "name-" + std::to_string(i)},
                                                    {"version", "-"},
                                                    {"os", "linux"},
                                                    {"os_version", "6.1.0"},
                                                    {"store", "none"},
                                                    {"app", "20"},
                                                    {"device_info", "PC PC x86_64"},
                                                    {"orientation", "portrait"},
                                                    {"memory", "812"}};
  }
  return {{"times", times}};
}

void saveBench(benchmark::State& state, const nlohmann::json& table) {
  TempDir dir;
  if (!dir.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string path = dir.file("table.json");
  state.SetLabel(std::to_string(table.dump().size()) + " bytes");
  for (auto _ : state) {
    if (!pf::JsonStore::saveFile(path, table)) {
      // SkipWithError only marks the run as failed, so the loop has to be left by hand.
      state.SkipWithError("save failed");
      break;
    }
  }
}

void BM_SaveSettings(benchmark::State& state) { saveBench(state, settingsTable()); }
void BM_Save200Entries(benchmark::State& state) { saveBench(state, twoHundredEntries()); }

}  // namespace

// Real time counts the waits for the disk, which CPU time would leave out.
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Save200Entries)->Unit(benchmark::kMicrosecond)->UseRealTime();
