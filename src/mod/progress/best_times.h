// The best time of every solved puzzle: the member "times" of stats.json.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>

#include "game/progress_stores.h"

namespace pf {
class JsonStore;
}

namespace bb {

// stats.json as the browser reads it: null when missing, garbled or no object.
nlohmann::json loadBestTimes(const pf::JsonStore& store);
// Writes a table without times when the file is missing, garbled or no object.
void createBestTimesIfMissing(const pf::JsonStore& store);
// Forgets every best time: writes and gives the table without times.
nlohmann::json clearBestTimes(const pf::JsonStore& store);

// The best time stored for the puzzle in stats, as stored; nothing when there is none.
std::optional<std::string> storedBestTime(const nlohmann::json& stats, int pzlId);
// Every best time that storedBestTime gives, by puzzle, from one pass over the table.
std::unordered_map<int, std::string> storedBestTimes(const nlohmann::json& stats);

// Stores highscore as the puzzle's best time when it has none yet or the stored one is not
// shorter, comparing hours, minutes and seconds; a stored text that is no time is replaced.
// The text itself is stored as it is. Gives whether stats changed.
bool recordBestTime(nlohmann::json& stats, int pzlId, const std::string& highscore);

// stats.json as read once, on a game's entry: a best time is recorded and written only when
// the file could be read then, so that an unreadable file is never replaced by one time (and
// that is no failure: only a write that fails is).
class BestTimesFile : public BestTimeStore {
 public:
  explicit BestTimesFile(const pf::JsonStore& store);
  bool record(int pzlId, const std::string& time) override;

 private:
  const pf::JsonStore& store_;
  std::optional<nlohmann::json> stats_;
};

}  // namespace bb
