// Recording a best time in the statistics.
#include "mod/progress/best_times.h"

#include <cstdio>

#include "game/play_time.h"
#include "mod/progress/progress_files.h"
#include "platform/json_store.h"

namespace bb {

namespace {

// Keeps best times as texts in the "times" object of a JSON file, under the keys that puzzleKey
// writes. The free functions load, clear and query that table, while recordBestTime changes it in
// memory only and leaves the writing to its caller. BestTimesFile joins the steps: it loads the
// file in its constructor, and record updates that copy and saves it.
constexpr const char* kStatsFile = "stats.json";

nlohmann::json withoutTimes() { return {{"times", nlohmann::json::object()}}; }

}  // namespace

nlohmann::json loadBestTimes(const pf::JsonStore& store) {
  auto stats = store.load(kStatsFile);
  return stats && stats->is_object() ? *stats : nlohmann::json();
}

void createBestTimesIfMissing(const pf::JsonStore& store) {
  if (loadBestTimes(store).is_null()) store.save(kStatsFile, withoutTimes());
}

nlohmann::json clearBestTimes(const pf::JsonStore& store) {
  nlohmann::json stats = withoutTimes();
  store.save(kStatsFile, stats);
  return stats;
}

std::optional<std::string> storedBestTime(const nlohmann::json& stats, int pzlId) {
  if (!stats.is_object()) return std::nullopt;
  auto times = stats.find("times");
  if (times == stats.end() || !times->is_object()) return std::nullopt;
  auto t = times->find(puzzleKey(pzlId));
  if (t == times->end() || !t->is_string()) return std::nullopt;
  return t->get<std::string>();
}

std::unordered_map<int, std::string> storedBestTimes(const nlohmann::json& stats) {
  std::unordered_map<int, std::string> byPuzzle;
  if (!stats.is_object()) return byPuzzle;
  auto times = stats.find("times");
  if (times == stats.end() || !times->is_object()) return byPuzzle;
  for (const auto& [key, time] : times->items()) {
    const int id = puzzleOfKey(key);
    // An entry whose key is not in puzzleKey's form, such as "12" instead of "0012", gives -1 and
    // is passed over.
    if (id >= 0 && time.is_string()) byPuzzle.emplace(id, time.get<std::string>());
  }
  return byPuzzle;
}

bool recordBestTime(nlohmann::json& stats, int pzlId, const std::string& highscore) {
  if (!stats.is_object()) return false;
  auto times = stats.find("times");
  if (times == stats.end() || !times->is_object()) {
    stats["times"] = nlohmann::json::object();
    // Looked up again, since the earlier iterator may be end(). Other members of stats stay as
    // they are.
    times = stats.find("times");
  }
  const std::string key = puzzleKey(pzlId);
  if (auto stored = times->find(key); stored != times->end() && stored->is_string()) {
    const auto before = timeTextSeconds(stored->get<std::string>());
    const auto now = timeTextSeconds(highscore);
    // Only a strictly shorter stored time is kept: 300 seconds beats a new 310, but against
    // another 300 the new text is stored and counts as a change. If either text is no time, the
    // new one is stored.
    if (before && now && *before < *now) return false;
  }
  (*times)[key] = highscore;
  return true;
}

BestTimesFile::BestTimesFile(const pf::JsonStore& store) : store_(store) {
  if (auto stats = store.load(kStatsFile); stats && stats->is_object()) stats_ = std::move(*stats);
}

bool BestTimesFile::record(int pzlId, const std::string& time) {
  if (!stats_) return true;
  // The result is not used, so the file is saved even when the stored time was kept.
  recordBestTime(*stats_, pzlId, time);
  return store_.save(kStatsFile, *stats_);
}

}  // namespace bb
