// settings.json: the one place that names the file and its keys, with its defaults and typed
// reads and writes. The others keep a copy of its table and go through these calls.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace pf {
class JsonStore;
}

namespace bb {

// The table on file; null when the file is missing, garbled or no object. A null copy is never
// written back (saveSettings), so that a damaged file is not replaced by a part of it.
nlohmann::json loadSettings(const pf::JsonStore& store);
// Writes the table when it is an object; gives whether it did.
bool saveSettings(const pf::JsonStore& store, const nlohmann::json& settings);

// The default table, in its order; the values that depend on the run are passed in.
nlohmann::json settingsDefaults(const std::string& versionMarker, int dateInstalled);
// Fills in every missing default key; gives whether any was added.
bool completeSettings(nlohmann::json& settings, const nlohmann::json& defaults);

// The integer a settings value holds, or fallback for a missing value or another type.
int settingInt(const nlohmann::json& settings, const char* key, int fallback);
bool settingBool(const nlohmann::json& settings, const char* key, bool fallback);
std::string settingText(const nlohmann::json& settings, const char* key,
                        const std::string& fallback);

// The browser's order of a difficulty's puzzles ("puzzle_order_1", "puzzle_order_2"): its
// integers, in order; empty when there is none.
std::vector<int> storedPuzzleOrder(const nlohmann::json& settings, int difficulty);
bool hasPuzzleOrder(const nlohmann::json& settings, int difficulty);
void setPuzzleOrder(nlohmann::json& settings, int difficulty, const std::vector<int>& order);

// The browser's memory of the last tab and puzzle, the mute switch, the read explanation.
void setLastDifficulty(nlohmann::json& settings, int difficulty);
void setLastPuzzle(nlohmann::json& settings, int pzlId);
void setMuted(nlohmann::json& settings, bool muted);
bool explanationRead(const nlohmann::json& settings);
void setExplanationRead(nlohmann::json& settings);

// The language in use ("isLanguage"), if one is stored, and whether the player chose it over
// the device's ("isLanguageOverwrite").
std::optional<std::string> storedLanguage(const nlohmann::json& settings);
bool languageChosenByPlayer(const nlohmann::json& settings);
void setLanguage(nlohmann::json& settings, const std::string& code);
void setLanguageChosenByPlayer(nlohmann::json& settings, bool chosen);

}  // namespace bb
