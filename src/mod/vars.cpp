// The settings defaults and typed reads of settings values.
#include "mod/vars.h"

namespace bb {

// Builds the table of default settings, adds those defaults to a table that lacks them, and reads
// single values by type. Filling in first gives later reads a value to find; the fallback passed
// to each read covers a table that is no object, a missing key or a value of another type.
nlohmann::json settingsDefaults(const std::string& versionMarker, int dateInstalled) {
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

bool completeSettings(nlohmann::json& settings, const nlohmann::json& defaults) {
  bool added = false;
  for (auto it = defaults.begin(); it != defaults.end(); ++it) {
    // A key present with a null value counts as there and isn't replaced; the typed reads then
    // give their fallback for it.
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
  // Integers are read directly; other numbers are cut towards zero, so -1.5 gives -1.
  return it->is_number_integer() ? it->get<int>() : static_cast<int>(it->get<double>());
}

bool settingBool(const nlohmann::json& settings, const char* key, bool fallback) {
  if (!settings.is_object()) return fallback;
  auto it = settings.find(key);
  return it != settings.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string settingText(const nlohmann::json& settings, const char* key,
                        const std::string& fallback) {
  if (!settings.is_object()) return fallback;
  auto it = settings.find(key);
  // A stored empty string is still text and is returned in place of the fallback.
  return it != settings.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace bb
