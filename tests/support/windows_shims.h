// The few POSIX calls the tests use, for Windows builds: setenv, unsetenv and mkdtemp on top of
// the C runtime's own calls. Elsewhere this header adds nothing.
#pragma once

#ifdef _WIN32
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// The C runtime's table of the process's environment, under POSIX's name.
#define environ _environ

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && std::getenv(name)) return 0;
  return _putenv_s(name, value);
}

// An empty value removes the variable from the C runtime's environment.
inline int unsetenv(const char* name) { return _putenv_s(name, ""); }

// Replaces the trailing XXXXXX with letters and digits and makes that folder, as POSIX does.
inline char* mkdtemp(char* pattern) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random(std::random_device{}());
  std::string text(pattern);
  if (text.size() < 6 || text.compare(text.size() - 6, 6, "XXXXXX") != 0) return nullptr;
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (size_t i = text.size() - 6; i < text.size(); ++i)
      text[i] = kLetters[random() % (sizeof kLetters - 1)];
    std::error_code ec;
    if (std::filesystem::create_directory(std::filesystem::u8path(text), ec)) {
      text.copy(pattern, text.size());
      return pattern;
    }
    if (ec) return nullptr;
  }
  return nullptr;
}
#endif
