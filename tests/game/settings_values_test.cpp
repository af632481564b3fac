// Stored settings: completing a partial file with defaults, typed reads that survive wrong types.
#include <gtest/gtest.h>

#include "mod/vars.h"

namespace bb {
namespace {

TEST(SettingsValues, CompletingKeepsStoredValuesAndAddsMissingOnes) {
  nlohmann::json settings = {{"isMute", true}};
  const nlohmann::json defaults = settingsDefaults("1.2.13", 20261223);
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
  EXPECT_EQ(settingInt(settings, "d", 9), 2);
  EXPECT_EQ(settingInt(settings, "s", 9), 9);
  EXPECT_EQ(settingInt(settings, "missing", 9), 9);
  EXPECT_EQ(settingInt(nlohmann::json::array(), "n", 9), 9);
  EXPECT_TRUE(settingBool(settings, "b", false));
  EXPECT_FALSE(settingBool(settings, "n", false));
  EXPECT_TRUE(settingBool(settings, "nul", true));
  EXPECT_EQ(settingText(settings, "s", "x"), "3");
  EXPECT_EQ(settingText(settings, "arr", "x"), "x");
  EXPECT_EQ(settingText(nlohmann::json("text"), "s", "x"), "x");
}

}  // namespace
}  // namespace bb
