// Parsing the command line into Options, with a readable reason for every rejected value.
#include "options.h"

#include <cmath>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "decimal.h"

namespace pf {

namespace {

// Gives one more part than there are separators and keeps empty ones: "480x" yields "480" and "",
// and an empty text yields one empty part. The parts are views into text, so the caller must keep
// that text alive while it uses them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Writes width and height while parsing and checks the range afterwards, so a false answer may
// leave either one changed. Exactly two parts are needed: "480x800x2" fails on the count before
// any number is read.
bool parseSize(std::string_view text, int& width, int& height) {
  const auto parts = split(text, 'x');
  constexpr int kMaxPixels = 16384;
  return parts.size() == 2 && parseNumber(parts[0], width) && parseNumber(parts[1], height) &&
         width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels;
}

// The field pointers follow the order of the text, top, left, bottom, right. Values go straight
// into insets, so a bad third number leaves the first two already written.
bool parseInsets(std::string_view text, Insets& insets) {
  const auto parts = split(text, ',');
  if (parts.size() != 4) return false;
  float* fields[] = {&insets.top, &insets.left, &insets.bottom, &insets.right};
  for (size_t i = 0; i < 4; ++i) {
    // The finite test is needed beside the sign test, because NaN compares false with 0 and would
    // pass as not negative.
    if (!parseNumber(parts[i], *fields[i]) || !std::isfinite(*fields[i]) || *fields[i] < 0)
      return false;
  }
  return true;
}

// Checks characters only, not whether such a language exists. ASCII ranges keep the answer
// independent of the C locale; digits and the empty text fail.
bool isLocaleCode(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// One row of the table that the command line, the page address and the help text all read. An
// option added there reaches the first and the last at once, but the address only when the caller
// allows its name.
struct Flag {
  const char* name;
  // The text doubles as the placeholder in the help and in the message about a missing value.
  const char* value;  // nullptr: takes no value
  const char* help;
  // Applies the value; gives the reason when it is rejected.
  std::function<std::string(Options&, const std::string&)> apply;
};

// Leaves target alone on rejection. The reason lists the choices in the set's sorted order, not as
// written at the call: "--store must be one of amazon, apple, google, none".
std::string oneOf(const std::set<std::string>& allowed, const std::string& value,
                  std::string& target, const char* what) {
  if (!allowed.count(value)) {
    std::string list;
    for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
    return std::string(what) + " must be one of " + list;
  }
  target = value;
  return {};
}

// Built on the first call and constant from then on, so the parsers can hold pointers to its rows.
// The row order is the order of the help.
const std::vector<Flag>& flags() {
  static const std::vector<Flag> table = {
      {"--headless", nullptr, "no window: offscreen rendering, a clock that moves only in 'wait'",
       [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--script", "FILE", "run the harness commands in FILE ('-': standard input), then exit",
       [](Options& o, const std::string& v) {
         o.script = v;
         return std::string();
       }},
      {"--trace", "FILE", "write one JSON line per sound, url, alert, http, scene, error, quit",
       [](Options& o, const std::string& v) {
         o.trace = v;
         return std::string();
       }},
      {"--documents", "DIR", "the documents directory",
       [](Options& o, const std::string& v) {
         o.documentsDir = v;
         return std::string();
       }},
      {"--resources", "DIR", "the resource directory",
       [](Options& o, const std::string& v) {
         o.resourcesDir = v;
         return std::string();
       }},
      {"--temp", "DIR", "the temporary directory",
       [](Options& o, const std::string& v) {
         o.tempDir = v;
         return std::string();
       }},
      {"--cache", "DIR", "the cache directory",
       [](Options& o, const std::string& v) {
         o.cacheDir = v;
         return std::string();
       }},
      {"--size", "WxH", "screen size in pixels (default 480x800, less where the screen is smaller)",
       [](Options& o, const std::string& v) {
         o.sizeGiven = parseSize(v, o.width, o.height);
         return o.sizeGiven ? std::string() : "--size wants WxH in pixels, like 480x800";
       }},
      {"--insets", "TOP,LEFT,BOTTOM,RIGHT", "safe-area insets in content units",
       [](Options& o, const std::string& v) {
         if (!parseInsets(v, o.insets))
           return std::string("--insets wants four numbers of 0 or more: TOP,LEFT,BOTTOM,RIGHT");
         o.insetsGiven = true;
         return std::string();
       }},
      {"--locale", "CODE", "the device language, like en or pt-BR",
       [](Options& o, const std::string& v) {
         if (!isLocaleCode(v)) return std::string("--locale wants a language code, like en");
         o.locale = v;
         return std::string();
       }},
      {"--platform", "NAME", "the platform to report: android, ios, html5, macos, win32, linux",
       [](Options& o, const std::string& v) {
         return oneOf({"android", "ios", "html5", "macos", "win32", "linux"}, v, o.platform,
                      "--platform");
       }},
      {"--store", "NAME", "the target store: google, amazon, apple or none",
       [](Options& o, const std::string& v) {
         return oneOf({"google", "amazon", "apple", "none"}, v, o.store, "--store");
       }},
      {"--renderer", "NAME", "the window's renderer: auto, accelerated or software",
       [](Options& o, const std::string& v) {
         return oneOf({"auto", "accelerated", "software"}, v, o.renderer, "--renderer");
       }},
      {"--simulator", nullptr, "report the environment \"simulator\"",
       [](Options& o, const std::string&) {
         o.simulator = true;
         return std::string();
       }},
      {"--seed", "N", "seed of the random generator",
       [](Options& o, const std::string& v) {
         uint64_t seed = 0;
         if (!parseNumber(v, seed)) return std::string("--seed wants a whole number of 0 or more");
         o.seed = seed;
         return std::string();
       }},
      {"--epoch", "SECONDS", "Unix time at start; headless, it then moves with the clock",
       [](Options& o, const std::string& v) {
         double epoch = 0;
         if (!parseNumber(v, epoch) || !std::isfinite(epoch) || epoch < 0)
           return std::string("--epoch wants Unix seconds of 0 or more");
         o.epoch = epoch;
         return std::string();
       }},
      {"--analytics-url", "URL",
       "the analytics endpoint (http:// or https://) in place of the build's; with neither, "
       "nothing is recorded or sent",
       [](Options& o, const std::string& v) {
         // With position 0, rfind matches only at the start, making this a prefix test. It is
         // case-sensitive and looks at nothing after the scheme.
         if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
           return std::string("--analytics-url wants an http:// or https:// address");
         o.analyticsUrl = v;
         return std::string();
       }},
      {"--http-wait", "MS", "headless: how long each wait waits for HTTP answers (10000)",
       [](Options& o, const std::string& v) {
         long ms = 0;
         if (!parseNumber(v, ms) || ms < 0 || ms > 600000)
           return std::string("--http-wait wants milliseconds from 0 to 600000");
         o.httpWaitMs = ms;
         return std::string();
       }},
      {"--help", nullptr, "show this list",
       [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
       }},
  };
  return table;
}

}  // namespace

// Stops at the first problem, and sets error only then. A repeated option overwrites the earlier
// one, so the last counts. Asking for help merely sets a flag: the remaining arguments are still
// parsed and can still fail.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const Flag* flag = nullptr;
    for (const auto& f : flags()) {
      // The whole argument must match, so "--size=480x800" is unknown here; the value has to be
      // the next argument.
      if (arg == f.name) flag = &f;
    }
    if (!flag) {
      error = "unknown option " + arg + " (--help lists them)";
      return std::nullopt;
    }
    std::string value;
    if (flag->value) {
      if (i + 1 >= argc) {
        error = arg + " wants a value: " + flag->value;
        return std::nullopt;
      }
      // Takes the next argument whatever it starts with, as "--script -" requires, and advances i
      // so that it is not read as an option itself.
      value = argv[++i];
    }
    if (std::string reason = flag->apply(options, value); !reason.empty()) {
      error = reason + " (got \"" + value + "\")";
      return std::nullopt;
    }
  }
  return options;
}

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form decoding: "+" is a space, "%XX" a byte; a broken escape stays as it stands.
std::string decodeQueryPart(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      // Both digits must lie inside the text, so a trailing "%4" is copied unchanged.
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
               hexDigit(text[i + 2]) >= 0) {
      // "%2C" gives 2 * 16 + 12 = 44, a comma. The two digits are skipped next, and the loop's own
      // step passes the percent sign.
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

// Unlike the command line, a bad entry costs only itself: it is reported in problems and the rest
// still apply. The names in allowed are written without the leading dashes.
Options optionsFromAddress(std::string_view query, const std::set<std::string>& allowed,
                           std::vector<std::string>& problems) {
  Options options;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  std::set<std::string> seen;
  // Splitting comes before decoding, so an escaped "%26" or "%3D" stays part of its name or value.
  for (std::string_view pair : split(query, '&')) {
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    const std::string name = decodeQueryPart(pair.substr(0, equals));
    const std::string value =
        equals == std::string_view::npos ? "" : decodeQueryPart(pair.substr(equals + 1));
    const Flag* flag = nullptr;
    for (const auto& f : flags()) {
      // Skips the two dashes that each name in the table starts with.
      if (name == f.name + 2) flag = &f;
    }
    if (!flag || !allowed.count(name)) {
      problems.push_back("unknown option \"" + name + "\" in the address");
      continue;
    }
    // The name is marked before its value is tried, so a rejected first value still uses it up:
    // "size=bad&size=480x800" reports two problems and keeps the default size.
    if (!seen.insert(name).second) {
      problems.push_back("option \"" + name + "\" given twice in the address; the first counts");
      continue;
    }
    // Works on a copy because a rejected value can leave fields half-written: "size=0x800" stores
    // the width 0 before the range check refuses it.
    Options tried = options;
    // An option that takes no value ignores one given, so "simulator=0" switches it on as well.
    if (std::string reason = flag->apply(tried, flag->value ? value : ""); !reason.empty()) {
      problems.push_back(reason + " (got \"" + value + "\")");
      continue;
    }
    options = std::move(tried);
  }
  return options;
}

std::string optionsHelp() {
  std::string text = "Usage: brimble-binary [options]\n";
  for (const auto& f : flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    // Pads only shorter entries, since resize would cut a longer one. The insets row fills the 32
    // columns exactly.
    if (left.size() < 32) left.resize(32, ' ');
    text += left + " " + f.help + "\n";
  }
  return text;
}

}  // namespace pf
