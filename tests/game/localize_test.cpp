// String tables: the file format, lookups with and without arguments, the start-up language.
#include "mod/localize.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "scratch_dir.h"

namespace bb {
namespace {

// Checks the string tables from the text of a language file up to the choice of language at
// start-up. Parsing is tested on lines in memory, while lookups run on small files written to a
// scratch directory, where English is complete and German has a single key. A Localize needs its
// directory and then setLocale before the lookups; gaps are filled from English and go to a
// reporter, and a key that English lacks too throws. The last test works on settings alone and
// needs no files.
TEST(LocalizeParse, FileFormatRules) {
  const Localize::Table table = Localize::parse({
      "A=B=C",
      "KEY = text =",
      "ENDS_IN_EQUALS =",
      "BLANKS =   \t",
      "no divider here",
      "=no key",
      "  SPACED  =  padded text  ",
      "TWICE = first",
      "TWICE = second",
      "CRLF = value\r",
  });
  // The results fit a divider at the last equals sign that has text after it: A=B=C splits before
  // C, while the closing sign of KEY stays in its text. With nothing at all after the sign the
  // line is dropped, but blanks are enough to store an empty text.
  EXPECT_EQ(table.at("A=B"), "C");
  EXPECT_EQ(table.at("KEY"), "text =");
  EXPECT_EQ(table.count("ENDS_IN_EQUALS"), 0u);
  EXPECT_EQ(table.at("BLANKS"), "");
  EXPECT_EQ(table.at("SPACED"), "padded text");
  EXPECT_EQ(table.at("TWICE"), "second");
  EXPECT_EQ(table.at("CRLF"), "value");
  // Ten lines leave six entries: three have no usable key or text, and TWICE fills one entry with
  // its later line.
  EXPECT_EQ(table.size(), 6u);
}

class LocalizeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_.root();
    std::filesystem::create_directories(dir_ / "lang");
    // English uses CRLF line ends and German a plain LF, so the lookups also show that no carriage
    // return stays in a text.
    std::ofstream(dir_ / "lang" / "en.txt") << "HELLO = %s!\r\nPERCENT = 100% sure, %% kept\r\n"
                                               "TWO = %s and %s\r\n";
    std::ofstream(dir_ / "lang" / "de.txt") << "HELLO = Hallo %s\n";
  }
  ::test::ScratchDir scratch_{"bb_localize"};
  std::filesystem::path dir_;
};

TEST_F(LocalizeFiles, LookupsWithAndWithoutArguments) {
  Localize localize(dir_.string() + "/");
  localize.setLocale("en");
  EXPECT_EQ(localize.str("HELLO"), "%s!");
  EXPECT_EQ(localize.str("HELLO", {"Mia"}), "Mia!");
  EXPECT_EQ(localize.str("HELLO", {"Mia", "ignored"}), "Mia!");
  EXPECT_EQ(localize.str("PERCENT"), "100% sure, %% kept");
  // Passing arguments is what turns on formatting, even if the text uses none: %% becomes %, while
  // a percent sign before a blank stays. Spare arguments are ignored, but too few throw.
  EXPECT_EQ(localize.str("PERCENT", {"x"}), "100% sure, % kept");
  EXPECT_EQ(localize.str("TWO", {"a", "b"}), "a and b");
  EXPECT_THROW(localize.str("TWO", {"a"}), LocalizationError);
}

TEST_F(LocalizeFiles, AMissingKeyShowsEnglishAndIsReportedOnce) {
  Localize localize(dir_.string() + "/");
  std::vector<std::string> reports;
  localize.setGapReporter([&](const std::string& message) { reports.push_back(message); });
  localize.setLocale("de");
  EXPECT_EQ(localize.str("HELLO", {"Ben"}), "Hallo Ben");
  EXPECT_EQ(localize.str("PERCENT"), "100% sure, %% kept");
  EXPECT_EQ(localize.str("TWO", {"a", "b"}), "a and b");
  // A second lookup of the same key must not add a second report.
  EXPECT_EQ(localize.str("PERCENT"), "100% sure, %% kept");
  EXPECT_EQ(reports, (std::vector<std::string>{
                         "Localization string not found! Please add \"PERCENT\" to lang/de.txt",
                         "Localization string not found! Please add \"TWO\" to lang/de.txt"}));
  try {
    localize.str("NOWHERE");
    FAIL() << "a key that English lacks too must raise";
  } catch (const LocalizationError& e) {
    // The message names the file of the chosen language, not en.txt, although English was searched
    // as well.
    EXPECT_STREQ(e.what(), "Localization string not found! Please add \"NOWHERE\" to lang/de.txt");
  }
}

TEST_F(LocalizeFiles, AnUnreadableOrUnknownLanguageIsEnglishThroughout) {
  // This file exists but holds no entry, whereas xx and it have no file; all three must end the
  // same way.
  std::ofstream(dir_ / "lang" / "fr.txt") << "\xff\xfe garbage without dividers\n";
  for (const char* code : {"fr", "xx", "it"}) {
    Localize localize(dir_.string() + "/");
    std::vector<std::string> reports;
    localize.setGapReporter([&](const std::string& message) { reports.push_back(message); });
    localize.setLocale(code);
    EXPECT_EQ(localize.str("HELLO", {"Mia"}), "Mia!") << code;
    EXPECT_EQ(localize.str("TWO", {"a", "b"}), "a and b") << code;
    EXPECT_EQ(reports, (std::vector<std::string>{std::string("lang/") + code +
                                                 ".txt cannot be read; English is shown"}))
        << "one report, not one per key";
  }
}

TEST(ChooseLanguage, DeviceLanguageAndStoredChoice) {
  struct Case {
    const char* name;
    nlohmann::json settings;
    const char* device;
    const char* expected;
    bool rewritten;
  };
  const Case cases[] = {
      {"first run, German device", nlohmann::json::object(), "de", "de", true},
      {"first run, Japanese device", nlohmann::json::object(), "ja", "en", true},
      {"later run, unsupported device rewrites en", {{"isLanguage", "en"}}, "ja", "en", true},
      {"device changed to Italian", {{"isLanguage", "fr"}}, "it", "it", true},
      {"device unchanged", {{"isLanguage", "fr"}}, "fr", "fr", false},
      {"pinned by hand", {{"isLanguage", "nl"}, {"isLanguageOverwrite", true}}, "fr", "nl", false},
  };
  for (const Case& c : cases) {
    // A copy, because chooseLanguage changes the settings in place; its result tells whether they
    // count as rewritten, which can be true even if the language stays en.
    nlohmann::json settings = c.settings;
    EXPECT_EQ(chooseLanguage(settings, c.device), c.rewritten) << c.name;
    EXPECT_EQ(settings["isLanguage"], c.expected) << c.name;
  }
}

}  // namespace
}  // namespace bb
