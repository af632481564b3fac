// Stored settings: completing a partial file with defaults, typed reads that survive wrong
// types, the puzzle orders and the language.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "mod/settings_file.h"

namespace bb {
namespace {

// Runs the settings functions on JSON tables in memory, without a file. Completion merges defaults
// into a partial table, typed reads answer with the caller's fallback when a value does not fit,
// and the order and language setters are checked by the table they leave behind.
TEST(SettingsValues, CompletingKeepsStoredValuesAndAddsMissingOnes) {
  nlohmann::json settings = {{"isMute", true}};
  const nlohmann::json defaults = settingsDefaults("1.2.13", 20261223);
  // The result tells whether anything was added: true here, false for the second call on the
  // completed table.
  EXPECT_TRUE(completeSettings(settings, defaults));
  EXPECT_EQ(settings["isMute"], true);
  EXPECT_EQ(settings["isLastDifficulty"], 1);
  EXPECT_EQ(settings["isAppVersionInstalled"], "1.2.13");
  EXPECT_EQ(settings["isDateInstalled"], 20261223);
  EXPECT_EQ(settings.size(), defaults.size());
  EXPECT_FALSE(completeSettings(settings, defaults));
}

TEST(SettingsValues, TypedReadsFallBackOnWrongTypes) {
  const nlohmann::json settings = {{"n", 3},    {"d", 2.0},       {"s", "3"},
                                   {"b", true}, {"nul", nullptr}, {"arr", {1, 2}}};
  EXPECT_EQ(settingInt(settings, "n", 9), 3);
  // A float is accepted as an integer, 2.0 giving 2, but the text "3" is not parsed and gives the
  // fallback 9.
  EXPECT_EQ(settingInt(settings, "d", 9), 2);
  EXPECT_EQ(settingInt(settings, "s", 9), 9);
  EXPECT_EQ(settingInt(settings, "missing", 9), 9);
  EXPECT_EQ(settingInt(nlohmann::json::array(), "n", 9), 9);
  EXPECT_TRUE(settingBool(settings, "b", false));
  // The fallbacks oppose what a truthiness test would give: 3 would count as true and null as
  // false, so a loose conversion fails here.
  EXPECT_FALSE(settingBool(settings, "n", false));
  EXPECT_TRUE(settingBool(settings, "nul", true));
  EXPECT_EQ(settingText(settings, "s", "x"), "3");
  EXPECT_EQ(settingText(settings, "arr", "x"), "x");
  EXPECT_EQ(settingText(nlohmann::json("text"), "s", "x"), "x");
}

TEST(SettingsValues, AStoredPuzzleOrderKeepsItsIntegersInOrderWhateverElseItHolds) {
  struct Case {
    const char* name;
    nlohmann::json settings;
    bool has;
    std::vector<int> order;
  };
  // An order exists as soon as its key holds an array, even an empty one. Inside it, values that
  // are not integers are dropped, not rounded: 2.5 leaves no 2 behind.
  const Case cases[] = {
      {"an order", {{"puzzle_order_2", {5, 3, 9}}}, true, {5, 3, 9}},
      {"other values left out", {{"puzzle_order_2", {5, "3", 2.5, nullptr, 9}}}, true, {5, 9}},
      {"empty", {{"puzzle_order_2", nlohmann::json::array()}}, true, {}},
      {"the other difficulty's only", {{"puzzle_order_1", {1, 2}}}, false, {}},
      {"no array", {{"puzzle_order_2", "5,3"}}, false, {}},
      {"no table", nlohmann::json(), false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hasPuzzleOrder(c.settings, 2), c.has) << c.name;
    EXPECT_EQ(storedPuzzleOrder(c.settings, 2), c.order) << c.name;
  }
  nlohmann::json settings = nlohmann::json::object();
  setPuzzleOrder(settings, 1, {4, 2});
  EXPECT_EQ(settings, (nlohmann::json{{"puzzle_order_1", {4, 2}}}));
}

TEST(SettingsValues, TheLanguageIsStoredWithWhetherThePlayerChoseIt) {
  // A language that is not text reads as none stored, and a missing flag as not chosen by the
  // player.
  nlohmann::json settings = {{"isLanguage", 3}};
  EXPECT_EQ(storedLanguage(settings), std::nullopt);
  EXPECT_FALSE(languageChosenByPlayer(settings));
  setLanguage(settings, "de");
  setLanguageChosenByPlayer(settings, true);
  EXPECT_EQ(storedLanguage(settings), "de");
  EXPECT_TRUE(languageChosenByPlayer(settings));
  // Comparing the whole table pins the key names, which settings already stored depend on, and
  // shows that the number 3 was replaced.
  EXPECT_EQ(settings, (nlohmann::json{{"isLanguage", "de"}, {"isLanguageOverwrite", true}}));
}

}  // namespace
}  // namespace bb
