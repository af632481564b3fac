// Command-line parsing: every option's accepted and rejected values.
#include "platform/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pf {
namespace {

// Runs argument lists through parseOptions and query strings through optionsFromAddress, then
// checks the fields set and the wording of the complaints. The command-line tests go through this
// helper, which puts a program name at argv[0] and hands over mutable copies of the arguments. A
// command line with a bad value fails as a whole, leaving no Options and an error text, while an
// address keeps its good pairs and gathers a problem for the bad ones.
std::optional<Options> parse(const std::vector<const char*>& args, std::string& error) {
  std::vector<std::string> storage{"brimble-binary"};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers go into storage, so it must be full before this loop and must not grow after it.
  // Both vectors die on return: text kept in the Options has to be a copy.
  for (auto& s : storage) argv.push_back(s.data());
  return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(Options, DefaultsWithoutArguments) {
  std::string error;
  const auto o = parse({}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->width, 480);
  EXPECT_EQ(o->height, 800);
  // The size has defaults, so only this flag tells the default 480x800 from the same size asked
  // for.
  EXPECT_FALSE(o->sizeGiven);
  EXPECT_EQ(o->store, "none");
  EXPECT_TRUE(o->platform.empty());
  // Unset rather than a fixed number: the Platform then starts from the system clock.
  EXPECT_FALSE(o->seed);
  EXPECT_FALSE(o->epoch);
  EXPECT_FALSE(o->simulator);
  EXPECT_FALSE(o->help);
  EXPECT_FALSE(o->insetsGiven);
  EXPECT_EQ(o->httpWaitMs, 10000);
}

TEST(Options, EveryOptionTakesEffect) {
  std::string error;
  const auto o = parse({"--headless",
                        "--script",
                        "-",
                        "--trace",
                        "t.jsonl",
                        "--documents",
                        "d",
                        "--resources",
                        "r",
                        "--temp",
                        "tmp",
                        "--cache",
                        "c",
                        "--size",
                        "1080x2400",
                        "--insets",
                        "24,0,12.5,0",
                        "--locale",
                        "pt-BR",
                        "--platform",
                        "android",
                        "--store",
                        "amazon",
                        "--simulator",
                        "--seed",
                        "18446744073709551615",
                        "--epoch",
                        "1700000000.5",
                        "--analytics-url",
                        "http://127.0.0.1:8080",
                        "--http-wait",
                        "250",
                        "--help"},
                       error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  // A lone dash counts as the value of --script, not as another option.
  EXPECT_EQ(o->script, "-");
  EXPECT_EQ(o->trace, "t.jsonl");
  EXPECT_EQ(o->documentsDir, "d");
  EXPECT_EQ(o->resourcesDir, "r");
  EXPECT_EQ(o->tempDir, "tmp");
  EXPECT_EQ(o->cacheDir, "c");
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 2400);
  EXPECT_TRUE(o->sizeGiven);
  // Top comes first and bottom third, and fractions are taken: 24,0,12.5,0 gives 24 and 12.5.
  EXPECT_EQ(o->insets.top, 24);
  EXPECT_EQ(o->insets.left, 0);
  EXPECT_EQ(o->insets.bottom, 12.5f);
  EXPECT_EQ(o->insets.right, 0);
  EXPECT_TRUE(o->insetsGiven);
  EXPECT_EQ(o->locale, "pt-BR");
  EXPECT_EQ(o->platform, "android");
  EXPECT_EQ(o->store, "amazon");
  EXPECT_TRUE(o->simulator);
  // The largest 64-bit unsigned value, 2^64 - 1: parsing through a signed type or a double would
  // lose it.
  EXPECT_EQ(o->seed, 18446744073709551615ull);
  EXPECT_EQ(o->epoch, 1700000000.5);
  EXPECT_EQ(o->analyticsUrl, "http://127.0.0.1:8080");
  EXPECT_EQ(o->httpWaitMs, 250);
  EXPECT_TRUE(o->help);
}

TEST(Options, BadValuesAreRejectedWithTheOptionNamed) {
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  };
  // Besides unknown words, the rows cover a missing value, trailing text (12ab, 480x800x2), an
  // empty element, minus signs and overflow: 99999999999999999999 is above the 64-bit maximum of
  // 18446744073709551615.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"extra"}, "extra"},
      {{"--script"}, "--script"},
      {{"--size", "480"}, "--size"},
      {{"--size", "0x800"}, "--size"},
      {{"--size", "480x800x2"}, "--size"},
      {{"--size", "-480x800"}, "--size"},
      {{"--size", "480xabc"}, "--size"},
      {{"--insets", "1,2,3"}, "--insets"},
      {{"--insets", "1,2,3,-4"}, "--insets"},
      {{"--insets", "1,2,,4"}, "--insets"},
      {{"--locale", "e n"}, "--locale"},
      {{"--platform", "beos"}, "--platform"},
      {{"--store", "steam"}, "--store"},
      {{"--renderer", "vulkan"}, "--renderer"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12ab"}, "--seed"},
      {{"--seed", "99999999999999999999"}, "--seed"},
      {{"--epoch", "yesterday"}, "--epoch"},
      {{"--epoch", "-5"}, "--epoch"},
      {{"--epoch", "inf"}, "--epoch"},
      {{"--analytics-url", "ftp://x"}, "--analytics-url"},
      {{"--http-wait", "-1"}, "--http-wait"},
      {{"--http-wait", "600001"}, "--http-wait"},
  };
  for (const auto& c : cases) {
    // Fresh for each row, so a message left by an earlier row cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(parse(c.args, error)) << c.args.back();
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(Options, HelpListsEveryOption) {
  const std::string help = optionsHelp();
  for (const char* name :
       {"--headless", "--script", "--trace", "--documents", "--resources", "--temp", "--cache",
        "--size", "--insets", "--locale", "--platform", "--store", "--simulator", "--seed",
        "--epoch", "--analytics-url", "--renderer", "--help"}) {
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
}

TEST(Options, AnAddressGivesItsGoodOptionsAndNamesTheRest) {
  const std::set<std::string> allowed = {"locale", "seed", "analytics-url", "simulator"};
  std::vector<std::string> problems;
  // The leading question mark is allowed, %3A and %2F are decoded to : and /, and simulator needs
  // no value.
  const Options o = optionsFromAddress(
      "?locale=pt-BR&seed=5&analytics-url=http%3A%2F%2F127.0.0.1%3A9000%2Fv3%2F&simulator", allowed,
      problems);
  // front() is reached only when the check fails, and then the list is not empty.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(o.locale, "pt-BR");
  EXPECT_EQ(o.seed, 5u);
  EXPECT_EQ(o.analyticsUrl, "http://127.0.0.1:9000/v3/");
  EXPECT_TRUE(o.simulator);

  struct Case {
    const char* query;
    const char* problem;  // a part of the reason
  };
  const std::vector<Case> bad = {
      {"seed=abc", "--seed wants a whole number"},
      {"locale=", "--locale wants a language code"},
      {"bogus=1", "unknown option \"bogus\""},
      {"headless", "unknown option \"headless\""},  // exists, but not on a page
      {"documents=%2Fetc", "unknown option \"documents\""},
      {"seed=1&seed=2", "given twice"},
      {"analytics-url=ftp://x", "http:// or https://"},
  };
  for (const Case& c : bad) {
    problems.clear();
    const Options d = optionsFromAddress(c.query, allowed, problems);
    ASSERT_EQ(problems.size(), 1u) << c.query;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.query << ": " << problems[0];
    // A refused pair leaves its field at the default, even for real options such as headless that
    // are not allowed here.
    EXPECT_TRUE(d.documentsDir.empty() && !d.headless && d.locale.empty()) << c.query;
  }
  problems.clear();
  // Of an option given twice the first value holds; the second only adds a problem.
  EXPECT_EQ(optionsFromAddress("seed=1&seed=2", allowed, problems).seed, 1u);
  problems.clear();
  // Two problems come from four parts: seed=x is no number and %zz names nothing allowed, while
  // the empty part between the ampersands is passed over.
  const Options mixed = optionsFromAddress("seed=x&locale=de&&%zz=1", allowed, problems);
  EXPECT_EQ(mixed.locale, "de") << "a bad pair leaves the good ones";
  EXPECT_FALSE(mixed.seed);
  EXPECT_EQ(problems.size(), 2u);

  // Insets named as none still count as named (a page then leaves its screen's own aside); a
  // bad value names none.
  problems.clear();
  EXPECT_TRUE(optionsFromAddress("insets=0,0,0,0", {"insets"}, problems).insetsGiven);
  EXPECT_FALSE(optionsFromAddress("insets=0,0", {"insets"}, problems).insetsGiven);
  EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace pf
