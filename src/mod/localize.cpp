// Reading language files, looking texts up, and choosing the language at start-up.
#include "mod/localize.h"

#include <algorithm>
#include <utility>

#include "mod/settings_file.h"
#include "platform/files.h"

namespace bb {

namespace {

// Parses lines of the form key=text into tables and answers lookups from them. setLocale fills two
// tables, English and the current language, and both str methods go through lookup, which tries
// the current table first and English second. A gap found on the way goes to report, which passes
// it on or holds it until setGapReporter supplies a receiver. chooseLanguage works apart from the
// tables, on the settings alone.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

const std::vector<std::string>& Localize::supportedLanguages() {
  static const std::vector<std::string> codes = {"de", "en", "es", "fr", "it", "nl", "pt"};
  return codes;
}

bool Localize::isSupported(const std::string& code) {
  const auto& codes = supportedLanguages();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The dividing "=" is the last one with at least one character after it, and it needs at
// least one character before it; every other line defines nothing.
Localize::Table Localize::parse(const std::vector<std::string>& lines) {
  Table table;
  for (std::string line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The shortest entry is one key character, "=" and one text character. The check also keeps
    // size() - 2 below from wrapping around.
    if (line.size() < 3) continue;
    // Starting at the second-to-last character skips an "=" that ends the line: "a=b=c" gives key
    // "a=b" and text "c", while "a=b=" gives "a" and "b=".
    const size_t eq = line.rfind('=', line.size() - 2);
    if (eq == std::string::npos || eq == 0) continue;
    table[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
  }
  return table;
}

std::string Localize::filePath(const std::string& code) const {
  return resourceDir_ + "/lang/" + code + ".txt";
}

void Localize::setLocale(const std::string& code) {
  auto read = [this](const std::string& language) {
    auto lines = pf::Files::readLines(filePath(language));
    return lines ? parse(*lines) : Table{};
  };
  locale_ = code;
  // Forgetting the earlier messages lets the same gap be reported again after the next switch.
  reported_.clear();
  english_ = read("en");
  table_ = code == "en" ? english_ : read(code);
  // A file without entries counts as unreadable too. When English is empty as well, nothing is
  // reported here and lookup throws for every key.
  if (table_.empty()) {
    if (!english_.empty()) report("lang/" + code + ".txt cannot be read; English is shown");
    table_ = english_;
  }
}

void Localize::setGapReporter(std::function<void(const std::string& message)> reporter) {
  reportGap_ = std::move(reporter);
  // The list is emptied before the first call, so each held message is told once.
  for (const std::string& message : std::exchange(unreported_, {})) reportGap_(message);
}

void Localize::report(const std::string& message) const {
  if (!reported_.insert(message).second) return;
  if (reportGap_)
    reportGap_(message);
  else
    unreported_.push_back(message);
}

// A key that English lacks too is a fault of the app itself, raised as an error.
const std::string& Localize::lookup(const std::string& key) const {
  if (auto it = table_.find(key); it != table_.end()) return it->second;
  const std::string missing =
      "Localization string not found! Please add \"" + key + "\" to lang/" + locale_ + ".txt";
  auto english = english_.find(key);
  if (english == english_.end()) throw LocalizationError(missing);
  report(missing);
  return english->second;
}

// Returns a copy, because lookup refers into tables that the next setLocale replaces.
std::string Localize::str(const std::string& key) const { return lookup(key); }

std::string Localize::str(const std::string& key, const std::vector<std::string>& args) const {
  const std::string& text = lookup(key);
  // Without arguments the text is not formatted: "%%" stays two characters and "%s" raises no
  // error.
  if (args.empty()) return text;
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
      if (next >= args.size())
        throw LocalizationError("Localization string \"" + key + "\" in lang/" + locale_ +
                                ".txt needs more arguments");
      out += args[next++];
      ++i;
    } else if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool chooseLanguage(nlohmann::json& settings, const std::string& deviceLanguage) {
  const bool supported = Localize::isSupported(deviceLanguage);
  const std::optional<std::string> stored = storedLanguage(settings);
  if (!stored) {
    setLanguage(settings, supported ? deviceLanguage : "en");
    return true;
  }
  // A player's choice outranks the device's language; without one the setting follows the device,
  // so stored "de" on a device set to "fr" becomes "fr".
  if (languageChosenByPlayer(settings)) return false;
  if (!supported) {
    setLanguage(settings, "en");
    return true;
  }
  if (*stored != deviceLanguage) {
    setLanguage(settings, deviceLanguage);
    return true;
  }
  return false;
}

}  // namespace bb
