// Checks the shipped language files, read as the game reads them: format, keys (English's are
// the game's), placeholders, help markup and label lengths.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "mod/localize.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

using Table = std::map<std::string, std::string, std::less<>>;
using Problems = std::vector<std::string>;

const fs::path kResourceDir = fs::path(::test::sourceDir()) / "resources";

// The six translations are listed once more at TranslatedHelpTest, so a new language has to be
// added in both places.
constexpr std::array<std::string_view, 7> kLanguages{"de", "en", "es", "fr", "it", "nl", "pt"};

// Texts the game uses as formats, and how many "%s" each must hold.
struct FormatRule {
  // Both bounds are inclusive; equal bounds demand an exact number.
  std::string_view key;
  std::size_t minPlaceholders;
  std::size_t maxPlaceholders;
};
constexpr std::array<FormatRule, 3> kFormatRules{{
    {"POPUP_SOLVED_TXT3", 1, 1},  // number of hints used
    {"POPUP_SOLVED_TXT4", 1, 1},  // number of erased values
    {"TXT_HELP", 0, 18},          // the help is looked up with 18 line breaks
}};

// Bar text buttons (215 wide at 0.9) hold about 20 characters at 18; popup text buttons
// (300 wide) about 26.
struct LabelLimit {
  std::string_view key;
  std::size_t maxChars;
};
constexpr std::array<LabelLimit, 10> kLabelLimits{{
    {"BTN_CHECKERRORS", 20},
    {"BTN_EXPLANATION", 20},
    {"BTN_ERASEERRORS", 20},
    {"BTN_SHOWSOLUTION", 20},
    {"BTN_HIDESOLUTION", 20},
    {"BTN_RESUME", 26},
    {"BTN_STARTOVER", 26},
    {"POPUP_BTN1", 26},
    {"POPUP_BTN2", 26},
    {"BTN_CONTINUE", 26},
}};

// helpBlock adds up the hits of all three, so a text that merely mentions one of these words with
// its colon counts as marked.
constexpr std::array<std::string_view, 3> kHelpMarkers{"header:", "text:", "image:"};
constexpr std::string_view kImageMarker = "image:";
// The pictures the help may show; the three rule pictures are required, and with them the help
// column is far taller than the 502 units at which the popup starts to scroll.
constexpr std::array<std::string_view, 4> kHelpImages{"rule_equal.png", "rule_three.png",
                                                      "rule_unique.png", "aids.png"};
constexpr std::array<std::string_view, 3> kRequiredHelpImages{"rule_equal.png", "rule_three.png",
                                                              "rule_unique.png"};

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// Returns a view into the argument, which must therefore outlive the result.
std::string_view trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  // A blank or empty string has to leave here, as substr would throw for a start of npos.
  // Otherwise "  ab " gives first 2 and last 3, so a length of 3 - 2 + 1 = 2.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

// Number of code points, or nothing when the bytes are not valid UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
std::optional<std::size_t> codePointCount(std::string_view s) {
  // The smallest value that needs each length, indexed by the length in bytes. A smaller value is
  // an overlong form: C0 AF decodes to 0x2F, which is below 0x80. The entries for 0 and 1 only
  // keep the index aligned.
  constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence's length. A stray continuation byte (10xxxxxx)
    // or a byte from F8 up matches no pattern and gets 0, which ends the count as invalid.
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    // The remaining bytes are compared by subtraction, which cannot wrap because i is below the
    // size here. This check also keeps the reads at i + k inside the text.
    if (length == 0 || s.size() - i < length) return std::nullopt;
    if (length > 1) {
      // The mask keeps the lead byte's payload: 5, 4 or 3 bits for lengths 2, 3 and 4. For E2 80
      // 99 the value grows from 0x2 to 0x80 to 0x2019.
      char32_t cp = lead & (0x7F >> length);
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
      }
      if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
      }
    }
    i += length;
    ++count;
  }
  return count;
}

struct LangFile {
  Table table;  // a later line wins over an earlier one with the same key
  std::vector<std::string> duplicateKeys;
  std::vector<std::size_t>
      strayLines;  // non-blank lines that are neither an entry nor a "#" remark
};

// Splits at "\n" only, so a "\r" stays on its line. A final line break adds no empty line, while
// one in the middle is kept, so that positions match line numbers: "a\n\nb" gives "a", "" and "b".
std::vector<std::string> linesOf(std::string_view content) {
  std::vector<std::string> lines;
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    // Without a further line break end is npos, and substr takes the whole rest.
    lines.emplace_back(content.substr(0, end));
    content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
  }
  return lines;
}

// The game's own reading of the file, line by line as well, to find what it reads twice or not
// at all.
LangFile parseLangFile(std::string_view content) {
  LangFile file;
  const std::vector<std::string> lines = linesOf(content);
  // The table comes from one parse of all lines, so which of two equal keys wins is decided by the
  // game's code and not by the loop below.
  const bb::Localize::Table table = bb::Localize::parse(lines);
  // Copied into a map whose comparator is transparent, so that the checks can look up a
  // string_view without building a string.
  file.table = Table(table.begin(), table.end());
  std::set<std::string> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Parsed alone, a line shows whether it defines something; the table of the whole file would
    // hide a repeated key.
    const bb::Localize::Table entry = bb::Localize::parse({lines[i]});
    if (!entry.empty()) {
      const std::string& key = entry.begin()->first;
      // Each repetition after the first is recorded, so a key that stands three times is listed
      // twice.
      if (!seen.insert(key).second) file.duplicateKeys.push_back(key);
    } else if (!trim(lines[i]).empty() && !lines[i].starts_with('#')) {
      // Stored counting from 1, as editors number lines.
      file.strayLines.push_back(i + 1);
    }
  }
  return file;
}

std::optional<std::string> readFile(const fs::path& path) {
  // Binary mode keeps the line ends as they are on disk; text mode could turn CR LF into LF on
  // Windows and hide it from the check for "\r".
  std::ifstream in(path, std::ios::binary);
  // Only a file that cannot be opened gives nothing; an empty one gives an empty string.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path langPath(std::string_view code) {
  return kResourceDir / "lang" / (std::string(code) + ".txt");
}

// The keys the game looks up: English's, which every other language falls back to.
const std::set<std::string, std::less<>>& gameKeys() {
  // Read on the first call and kept for the whole run. If the English file cannot be read the set
  // is empty, which DefinesEveryKeyAndNoOther tests first.
  static const std::set<std::string, std::less<>> keys = [] {
    std::set<std::string, std::less<>> found;
    if (const auto english = readFile(langPath("en")))
      for (const auto& [key, text] : parseLangFile(*english).table) found.insert(key);
    return found;
  }();
  return keys;
}

struct Placeholders {
  std::size_t strings = 0;
  bool stray = false;  // a "%" that is neither "%s" nor "%%"
};

// Reads left to right and takes "%s" and "%%" as pairs. "100%% %s" holds one placeholder and
// nothing stray; in "100% %s" the first "%" is followed by a blank and is stray, while the
// placeholder still counts.
Placeholders scanPlaceholders(std::string_view text) {
  Placeholders found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    // A "%" at the very end gets '\0' as its successor and so counts as stray.
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (next == 's') {
      ++found.strings;
    } else if (next != '%') {
      found.stray = true;
      continue;
    }
    // Steps over the pair's second character. Otherwise the second "%" of "%%s" would be read as
    // the start of a placeholder.
    ++i;
  }
  return found;
}

// Splitting keeps empty segments, as the help popup does.
std::vector<std::string_view> helpSegments(std::string_view help) {
  // The segments are views into the help text. There is one more than there are bars, so "a||b|"
  // gives "a", "", "b" and "", and an empty text gives one empty segment.
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  for (std::size_t bar = help.find('|'); bar != std::string_view::npos;
       bar = help.find('|', start)) {
    segments.push_back(help.substr(start, bar - start));
    start = bar + 1;
  }
  segments.push_back(help.substr(start));
  return segments;
}

// Counts without overlap, as each search starts behind the last hit. The part must not be empty,
// or the search would not move on.
std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// Searches the original text and not the result, so a match that only forms by joining the pieces
// stays: removing "%s" from "%%ss" leaves "%s". The part must not be empty.
std::string removeAll(std::string_view text, std::string_view part) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, start)) {
    out.append(text.substr(start, at - start));
    start = at + part.size();
  }
  out.append(text.substr(start));
  return out;
}

// The marker is a view of an entry in kHelpMarkers and stays valid after the segment is gone; the
// content is a copy of its own.
struct HelpBlock {
  std::string_view marker;  // empty when the segment holds no marker or more than one
  std::string content;
};

HelpBlock helpBlock(std::string_view segment) {
  // Summed over all kinds of marker: "header:text:H" and "text:A text:B" both reach 2 and are
  // refused.
  std::size_t total = 0;
  std::string_view found;
  for (std::string_view marker : kHelpMarkers) {
    const std::size_t n = occurrences(segment, marker);
    total += n;
    if (n > 0) found = marker;
  }
  // Exactly one marker: a second copy of it would be removed silently, and a different second
  // marker leaves the block's kind open.
  if (total != 1) return {{}, std::string(segment)};
  return {found, removeAll(segment, found)};
}

// The kinds of the help's blocks in order, with the picture names: the same in every language.
std::vector<std::string> helpStructure(std::string_view help) {
  std::vector<std::string> structure;
  for (std::string_view segment : helpSegments(help)) {
    const HelpBlock block = helpBlock(segment);
    // A picture gives its marker and name, such as "image:rule_equal.png", other blocks the marker
    // alone, since their wording differs between languages. A segment without a valid marker still
    // adds an empty entry, so later blocks keep their positions.
    structure.push_back(std::string(block.marker) +
                        (block.marker == kImageMarker ? block.content : std::string()));
  }
  return structure;
}

// A missing key reads like an empty text. A missing format with a minimum of 1 is thus also
// reported as having 0 placeholders, while a missing label passes the length check; keyProblems is
// what reports the absence.
std::string textOf(const Table& table, std::string_view key) {
  const auto it = table.find(key);
  return it == table.end() ? std::string() : it->second;
}

// Compares both ways: each key of the game must be in the table with a text, and each key of the
// table must be one the game knows.
Problems keyProblems(const Table& table) {
  Problems problems;
  const auto& known = gameKeys();
  for (std::string_view key : known) {
    const auto it = table.find(key);
    if (it == table.end()) {
      problems.push_back(std::string(key) + ": missing");
    } else if (it->second.empty()) {
      problems.push_back(std::string(key) + ": empty text");
    }
  }
  for (const auto& [key, text] : table) {
    if (!known.contains(key)) problems.push_back(key + ": unknown key");
  }
  return problems;
}

Problems placeholderProblems(const Table& table) {
  Problems problems;
  for (const FormatRule& rule : kFormatRules) {
    const Placeholders found = scanPlaceholders(textOf(table, rule.key));
    // The count and the stray "%" are tested separately, so one text can be reported for both.
    if (found.strings < rule.minPlaceholders || found.strings > rule.maxPlaceholders) {
      problems.push_back(std::string(rule.key) + ": " + std::to_string(found.strings) +
                         " placeholders, expected " + std::to_string(rule.minPlaceholders) +
                         " to " + std::to_string(rule.maxPlaceholders));
    }
    if (found.stray)
      problems.push_back(std::string(rule.key) + ": a \"%\" not in \"%s\" or \"%%\"");
  }
  return problems;
}

// Checks each segment by itself, then the help as a whole for the pictures it must show.
Problems helpProblems(std::string_view help) {
  Problems problems;
  std::set<std::string> images;
  const std::set<std::string_view> knownImages(kHelpImages.begin(), kHelpImages.end());
  std::size_t index = 0;
  for (std::string_view segment : helpSegments(help)) {
    // Segments are numbered from 1 and quoted by their first 30 bytes, so that a message can be
    // matched to its place in the long text.
    const std::string where = "TXT_HELP segment " + std::to_string(++index) + " \"" +
                              std::string(segment.substr(0, 30)) + "\": ";
    const HelpBlock block = helpBlock(segment);
    if (block.marker.empty()) {
      problems.push_back(where + "needs exactly one marker");
    } else if (block.marker == kImageMarker) {
      // The name is compared untrimmed, so " rule_equal.png" is unknown here and also leaves the
      // required picture missing below.
      if (!knownImages.contains(block.content)) problems.push_back(where + "unknown picture");
      images.insert(block.content);
    } else if (trim(removeAll(block.content, "%s")).empty()) {
      problems.push_back(where + "no text");
    }
  }
  for (std::string_view required : kRequiredHelpImages) {
    if (!images.contains(std::string(required))) {
      problems.push_back("TXT_HELP: no picture " + std::string(required));
    }
  }
  return problems;
}

Problems labelProblems(const Table& table) {
  Problems problems;
  for (const LabelLimit& limit : kLabelLimits) {
    const std::string label = textOf(table, limit.key);
    // Counts characters and not bytes: 20 accented letters take 40 bytes but fit a limit of 20. If
    // the text is not valid UTF-8, its byte length is used instead.
    const std::size_t chars = codePointCount(label).value_or(label.size());
    if (chars > limit.maxChars) {
      problems.push_back(std::string(limit.key) + ": " + std::to_string(chars) +
                         " characters, at most " + std::to_string(limit.maxChars) + " fit");
    }
  }
  return problems;
}

// Joins the four checks without stopping at the first fault, so one change to a table can give
// several messages.
Problems allProblems(const Table& table) {
  Problems problems;
  for (const Problems& part : {keyProblems(table), placeholderProblems(table),
                               helpProblems(textOf(table, "TXT_HELP")), labelProblems(table)}) {
    problems.insert(problems.end(), part.begin(), part.end());
  }
  return problems;
}

// The reading rules the checks below rely on, as the game reads whole files.
TEST(LangFileFormatTest, ReadsEntriesByTheFormatRules) {
  struct Case {
    std::string_view content;
    Table expected;
  };
  // The cases show that the split falls at the last "=" that still has something behind it:
  // "A=B=C" has the key "A=B", while the "=" ending "KEY = text =" belongs to the text. A single
  // blank behind the "=" makes an empty entry, nothing behind it or nothing before it makes none.
  const std::vector<Case> cases{
      {"A=B=C\n", {{"A=B", "C"}}},
      {"KEY = text =\n", {{"KEY", "text ="}}},
      {"KEY =\n", {}},
      {"KEY = \n", {{"KEY", ""}}},
      {"KEY =\r\n", {}},
      {"KEY\t=\ttext\r\n", {{"KEY", "text"}}},
      {"= text\n", {}},
      {"K = one\nK = two\n", {{"K", "two"}}},
      {"# remark\n\nK = v", {{"K", "v"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseLangFile(c.content).table, c.expected) << "content: " << c.content;
  }
}

TEST(LangFileFormatTest, FlagsDuplicatesAndLinesThatDefineNothing) {
  const LangFile file = parseLangFile("# remark\nK = one\nbroken text\nK = two\n");
  EXPECT_EQ(file.duplicateKeys, std::vector<std::string>{"K"});
  EXPECT_EQ(file.strayLines, std::vector<std::size_t>{3});
}

TEST(LangFileFormatTest, CountsCodePointsOfValidUtf8Only) {
  struct Case {
    std::string_view bytes;
    std::optional<std::size_t> expected;
  };
  const std::vector<Case> cases{
      {"abc", 3},
      {"Lösung", 6},
      {"\xE2\x80\x99", 1},                 // right single quotation mark
      {"\xF0\x9F\x90\xB8", 1},             // a four-byte animal
      {"\xC3", std::nullopt},              // truncated
      {"\xC0\xAF", std::nullopt},          // overlong "/"
      {"\xED\xA0\x80", std::nullopt},      // surrogate
      {"\xF4\x90\x80\x80", std::nullopt},  // past U+10FFFF
      {"\xFFx", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(codePointCount(c.bytes), c.expected) << c.bytes;
}

// A complete, valid table; each case below breaks one entry of it.
Table validTable() {
  // The filler "Text" satisfies the key and label checks, but not the formats that need a
  // placeholder or the help's markup, so those three entries are replaced. The table has to pass
  // all checks, or the cases that expect no problem would fail.
  Table table;
  for (std::string_view key : gameKeys()) table.emplace(key, "Text");
  table["POPUP_SOLVED_TXT3"] = "Hints: %s";
  table["POPUP_SOLVED_TXT4"] = "Errors erased: %s";
  table["TXT_HELP"] =
      "header:Rules|text:One%sTwo|image:rule_equal.png|image:rule_three.png|image:rule_unique.png";
  return table;
}

TEST(LangCheckTest, ReportsEachKindOfFault) {
  // The expected problem is a part of a message, so a case need not spell out the whole wording.
  struct Case {
    std::string_view name;
    std::string_view key;
    std::optional<std::string> text;   // nothing: the key is left out
    std::string_view expectedProblem;  // empty: the change is fine
  };
  // One placeholder more than the 18 that the rule for TXT_HELP allows. The rest of the text is
  // well formed, so the number is its only fault.
  const std::string nineteenBreaks = [] {
    std::string help = "header:H|text:";
    for (int i = 0; i < 19; ++i) help += "a%s";
    return help + "|image:rule_equal.png|image:rule_three.png|image:rule_unique.png";
  }();
  const std::vector<Case> cases{
      {"missing key", "TXT_SOUND", std::nullopt, "TXT_SOUND: missing"},
      {"empty text", "HD_SETTINGS", "", "HD_SETTINGS: empty text"},
      {"unknown key", "BTN_UNUSED", "Text", "BTN_UNUSED: unknown key"},
      {"no placeholder", "POPUP_SOLVED_TXT3", "Hints", "POPUP_SOLVED_TXT3: 0 placeholders"},
      {"two placeholders", "POPUP_SOLVED_TXT4", "%s of %s", "POPUP_SOLVED_TXT4: 2 placeholders"},
      {"lone percent", "POPUP_SOLVED_TXT3", "100% %s", "POPUP_SOLVED_TXT3: a \"%\""},
      {"doubled percent", "POPUP_SOLVED_TXT3", "100%% %s", ""},
      {"too many line breaks", "TXT_HELP", nineteenBreaks, "TXT_HELP: 19 placeholders"},
      {"empty segment", "TXT_HELP",
       "header:H||image:rule_equal.png|image:rule_three.png|image:rule_unique.png",
       "segment 2 \"\": needs exactly one marker"},
      {"trailing bar", "TXT_HELP",
       "header:H|image:rule_equal.png|image:rule_three.png|image:rule_unique.png|",
       "segment 5 \"\": needs exactly one marker"},
      {"two markers", "TXT_HELP",
       "header:text:H|image:rule_equal.png|image:rule_three.png|image:rule_unique.png",
       "needs exactly one marker"},
      {"marker twice", "TXT_HELP",
       "text:A text:B|image:rule_equal.png|image:rule_three.png|image:rule_unique.png",
       "needs exactly one marker"},
      {"heading without text", "TXT_HELP",
       "header: %s |image:rule_equal.png|image:rule_three.png|image:rule_unique.png", "no text"},
      {"blank around picture name", "TXT_HELP",
       "header:H|image: rule_equal.png|image:rule_three.png|image:rule_unique.png",
       "unknown picture"},
      {"rule picture left out", "TXT_HELP", "header:H|image:rule_equal.png|image:rule_three.png",
       "TXT_HELP: no picture rule_unique.png"},
      {"bar label too long", "BTN_CHECKERRORS", "Look for any mistakes", "21 characters"},
      {"bar label of 20 accented letters", "BTN_CHECKERRORS", "ÄÖÜäöüÄÖÜäöüÄÖÜäöüÄÖ", ""},
      {"popup label too long", "BTN_STARTOVER", "Start this puzzle over again",
       "BTN_STARTOVER: 28 characters"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so that no change carries over to the next.
    Table table = validTable();
    if (c.text) {
      // Replaces the text of a known key or adds an unknown one, as the "unknown key" case needs.
      table[std::string(c.key)] = *c.text;
    } else {
      table.erase(std::string(c.key));
    }
    const Problems problems = allProblems(table);
    // A change that is fine must leave no problem at all, not merely lack a certain message.
    if (c.expectedProblem.empty()) {
      EXPECT_EQ(problems, Problems{}) << c.name;
      continue;
    }
    bool reported = false;
    // One match among the messages is enough, because a fault can have side effects: the blank
    // before a picture's name also causes a missing required picture.
    for (const std::string& problem : problems) reported |= contains(problem, c.expectedProblem);
    EXPECT_TRUE(reported) << c.name << ": expected \"" << c.expectedProblem << "\" among "
                          << testing::PrintToString(problems);
  }
}

class LangFileTest : public testing::TestWithParam<std::string_view> {
 protected:
  // Runs before each test of each language. A failed ASSERT here keeps the test's body from
  // running, so the tests can rely on both members being filled.
  void SetUp() override {
    const std::optional<std::string> read = readFile(langPath(GetParam()));
    ASSERT_TRUE(read) << "cannot read " << langPath(GetParam());
    content_ = *read;
    file_ = parseLangFile(content_);
  }

  // The raw bytes are kept beside the parsed form because the UTF-8 and line-end checks need what
  // parsing may drop.
  std::string content_;
  LangFile file_;
};

TEST_P(LangFileTest, IsUtf8WithOneEntryPerLine) {
  EXPECT_TRUE(codePointCount(content_)) << "not valid UTF-8";
  EXPECT_FALSE(contains(content_, "\r")) << "line ends must be LF";
  EXPECT_EQ(file_.strayLines, std::vector<std::size_t>{}) << "lines that define nothing";
  EXPECT_EQ(file_.duplicateKeys, std::vector<std::string>{});
}

TEST_P(LangFileTest, DefinesEveryKeyAndNoOther) {
  // Without the English keys, every key of a translation would be reported as unknown; stopping
  // here names the real cause.
  ASSERT_FALSE(gameKeys().empty()) << "English, the game's own table, cannot be read";
  // English is compared with its own keys, so for it this can only find empty texts.
  EXPECT_EQ(keyProblems(file_.table), Problems{});
}

TEST_P(LangFileTest, FormatsHoldTheirPlaceholders) {
  EXPECT_EQ(placeholderProblems(file_.table), Problems{});
}

TEST_P(LangFileTest, HelpMarkupIsWellFormed) {
  EXPECT_EQ(helpProblems(textOf(file_.table, "TXT_HELP")), Problems{});
}

TEST_P(LangFileTest, HelpPicturesExist) {
  const fs::path helpImages = kResourceDir / "images" / "help";
  // Skips this test alone when the picture folder is absent; the names are still checked against
  // kHelpImages by HelpMarkupIsWellFormed.
  if (!fs::is_directory(kResourceDir / "images")) GTEST_SKIP() << "no resources/images yet";
  // The segments point into the text, so it must outlive the loop.
  const std::string help = textOf(file_.table, "TXT_HELP");
  for (std::string_view segment : helpSegments(help)) {
    const HelpBlock block = helpBlock(segment);
    // Passes over unmarked segments as well, since HelpMarkupIsWellFormed already reports them.
    if (block.marker != kImageMarker) continue;
    EXPECT_TRUE(fs::is_regular_file(helpImages / block.content)) << helpImages / block.content;
  }
}

TEST_P(LangFileTest, LabelsFitTheirButtons) { EXPECT_EQ(labelProblems(file_.table), Problems{}); }

// The codes consist of letters only, so they can serve as test names unchanged.
std::string languageName(const testing::TestParamInfo<std::string_view>& info) {
  return std::string(info.param);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LangFileTest, testing::ValuesIn(kLanguages), languageName);

// Translations follow the English help block for block, with the same pictures in the same places.
class TranslatedHelpTest : public LangFileTest {};

// The inherited SetUp has loaded the translation into file_; only the English file is read here.
TEST_P(TranslatedHelpTest, HasTheStructureOfTheEnglishHelp) {
  const std::optional<std::string> english = readFile(langPath("en"));
  // Must stop the test on failure, as the optional is dereferenced below.
  ASSERT_TRUE(english);
  EXPECT_EQ(helpStructure(textOf(file_.table, "TXT_HELP")),
            helpStructure(textOf(parseLangFile(*english).table, "TXT_HELP")));
}

// English is left out because it would only be compared with itself.
INSTANTIATE_TEST_SUITE_P(Translations, TranslatedHelpTest,
                         testing::Values("de", "es", "fr", "it", "nl", "pt"), languageName);

}  // namespace
