// String tables: the current language's texts by key, and the start-up language choice.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace bb {

struct LocalizationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Localize {
 public:
  using Table = std::map<std::string, std::string>;
  // resourceDir holds lang/<code>.txt.
  explicit Localize(std::string resourceDir) : resourceDir_(std::move(resourceDir)) {}

  static const std::vector<std::string>& supportedLanguages();
  static bool isSupported(const std::string& code);
  // The entries of a language file's lines.
  static Table parse(const std::vector<std::string>& lines);

  // Makes code the current language and reads its file, with English behind it: a key the
  // language lacks gives the English text, and a file that cannot be read (or a language that
  // has none) gives English throughout. Each such gap is reported once, through the reporter.
  void setLocale(const std::string& code);
  // Told a message for each key taken from English and for each unreadable file; gaps found
  // before there was a reporter are told at once.
  void setGapReporter(std::function<void(const std::string& message)> reporter);
  const std::string& locale() const { return locale_; }
  // Whether the English table has texts: without it no screen can speak.
  bool hasEnglish() const { return !english_.empty(); }
  // The path of a language's file.
  std::string filePath(const std::string& code) const;

  // The stored text; a "%" in it is an ordinary character.
  std::string str(const std::string& key) const;
  // The text as a format: each "%s" takes the next argument, "%%" gives "%", any other "%" is
  // itself; extra arguments are ignored, a placeholder without one is an error.
  std::string str(const std::string& key, const std::vector<std::string>& args) const;

 private:
  const std::string& lookup(const std::string& key) const;
  void report(const std::string& message) const;
  std::string resourceDir_;
  std::string locale_ = "en";
  Table table_, english_;
  std::function<void(const std::string&)> reportGap_;
  mutable std::set<std::string> reported_;
  mutable std::vector<std::string> unreported_;
};

// The language at start-up from the device's language and the settings, which it updates
// (isLanguage); gives whether the settings changed and must be written.
bool chooseLanguage(nlohmann::json& settings, const std::string& deviceLanguage);

}  // namespace bb
