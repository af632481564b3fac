// The best time of every solved puzzle: the member "times" of stats.json.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace bb {

// The key of a puzzle in "times": its number padded to four digits, as in its file names.
std::string bestTimeKey(int pzlId);

// Stores highscore as the puzzle's best time when it has none yet or the stored one is not
// shorter, comparing hours, minutes and seconds; a stored text that is no time is replaced.
// The text itself is stored as it is. Gives whether stats changed.
bool recordBestTime(nlohmann::json& stats, int pzlId, const std::string& highscore);

}  // namespace bb
