// settings.json: its name, defaults, keys and their types.
#include "mod/settings_file.h"

#include <nlohmann/json.hpp>

#include "platform/json_store.h"

namespace bb {

namespace {

// Loads and saves the settings table and gives typed access to its keys. A caller loads the table
// once, fills its gaps from the defaults, reads and changes its own copy through these functions,
// and saves it explicitly, since the setters touch memory only. Readers check the type of what
// they find and fall back when it doesn't fit, so a wrongly typed entry acts like a missing one.
constexpr const char* kFile = "settings.json";

std::string orderKey(int difficulty) { return "puzzle_order_" + std::to_string(difficulty); }

}  // namespace

nlohmann::json loadSettings(const pf::JsonStore& store) {
  auto loaded = store.load(kFile);
  return loaded && loaded->is_object() ? *loaded : nlohmann::json();
}

bool saveSettings(const pf::JsonStore& store, const nlohmann::json& settings) {
  // The store isn't called for a table that is no object, so false means either that refusal or a
  // failed save.
  return settings.is_object() && store.save(kFile, settings);
}

nlohmann::json settingsDefaults(const std::string& versionMarker, int dateInstalled) {
  // Each inner pair starts with a string, which makes the JSON library build an object from the
  // braces rather than an array of arrays.
  return {
      {"isMute", false},
      {"isFirsttime", true},
      {"isReadexplanation", false},
      {"isLastDifficulty", 1},
      {"isLastPuzzle", 0},
      {"isGDPR", true},
      {"isConsent", true},
      {"isAppVersionInstalled", versionMarker},
      {"isAppUpdateNotificationVersion", versionMarker},
      {"isAppUpdateNotification", false},
      {"isDateInstalled", dateInstalled},
      {"isUserPref", "logged out"},
  };
}

// Looks at key names only: an existing value stays, whatever its type. A null table becomes an
// object at the first assignment, and saveSettings would then accept it, so check for null before
// filling in a copy that failed to load.
bool completeSettings(nlohmann::json& settings, const nlohmann::json& defaults) {
  bool added = false;
  for (auto it = defaults.begin(); it != defaults.end(); ++it) {
    if (!settings.contains(it.key())) {
      settings[it.key()] = it.value();
      added = true;
    }
  }
  return added;
}

int settingInt(const nlohmann::json& settings, const char* key, int fallback) {
  if (!settings.is_object()) return fallback;
  auto it = settings.find(key);
  if (it == settings.end() || !it->is_number()) return fallback;
  // A fractional number loses its fraction: 2.9 reads as 2.
  return it->is_number_integer() ? it->get<int>() : static_cast<int>(it->get<double>());
}

bool settingBool(const nlohmann::json& settings, const char* key, bool fallback) {
  if (!settings.is_object()) return fallback;
  auto it = settings.find(key);
  // Numbers don't count as booleans, so a stored 1 gives the fallback.
  return it != settings.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string settingText(const nlohmann::json& settings, const char* key,
                        const std::string& fallback) {
  if (!settings.is_object()) return fallback;
  auto it = settings.find(key);
  return it != settings.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::vector<int> storedPuzzleOrder(const nlohmann::json& settings, int difficulty) {
  std::vector<int> order;
  // This check must come first: indexing a const table by a key it lacks is undefined in the JSON
  // library.
  if (!hasPuzzleOrder(settings, difficulty)) return order;
  // Entries that are no integers are skipped, so 4, "x", 9 reads as 4, 9. The result can thus be
  // shorter than the stored array, and puzzleOrder goes by that shorter length when it decides
  // whether to extend.
  for (const auto& id : settings[orderKey(difficulty)])
    if (id.is_number_integer()) order.push_back(id.get<int>());
  return order;
}

bool hasPuzzleOrder(const nlohmann::json& settings, int difficulty) {
  if (!settings.is_object()) return false;
  auto it = settings.find(orderKey(difficulty));
  // An empty array counts as an order, so puzzleOrder extends it instead of drawing a new one.
  return it != settings.end() && it->is_array();
}

// Replaces the whole order. Like the other setters it needs an object or null, and turns null into
// an object.
void setPuzzleOrder(nlohmann::json& settings, int difficulty, const std::vector<int>& order) {
  settings[orderKey(difficulty)] = order;
}

void setLastDifficulty(nlohmann::json& settings, int difficulty) {
  settings["isLastDifficulty"] = difficulty;
}

void setLastPuzzle(nlohmann::json& settings, int pzlId) { settings["isLastPuzzle"] = pzlId; }

void setMuted(nlohmann::json& settings, bool muted) { settings["isMute"] = muted; }

bool explanationRead(const nlohmann::json& settings) {
  return settingBool(settings, "isReadexplanation", false);
}

void setExplanationRead(nlohmann::json& settings) { settings["isReadexplanation"] = true; }

// An empty string is returned as stored; only a missing or non-text value gives no language.
std::optional<std::string> storedLanguage(const nlohmann::json& settings) {
  if (!settings.is_object()) return std::nullopt;
  auto it = settings.find("isLanguage");
  if (it == settings.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool languageChosenByPlayer(const nlohmann::json& settings) {
  return settingBool(settings, "isLanguageOverwrite", false);
}

// Leaves the player's-choice flag as it was; that has its own setter below, so a caller changing
// both must call both.
void setLanguage(nlohmann::json& settings, const std::string& code) {
  settings["isLanguage"] = code;
}

void setLanguageChosenByPlayer(nlohmann::json& settings, bool chosen) {
  settings["isLanguageOverwrite"] = chosen;
}

}  // namespace bb
