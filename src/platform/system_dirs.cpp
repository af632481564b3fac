// The XDG data and cache folders, /proc/self/exe and access(2): where POSIX keeps files.
#include "system_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace pf {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// $HOME when it is an absolute path, else the password database's home of this user.
fs::path homeDir() {
  if (fs::path home = environment("HOME"); home.is_absolute()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return {};
}

}  // namespace

std::optional<std::string> executablePath() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.string();
}

// An absolute $XDG_DATA_HOME (a relative one is to be ignored), else ~/.local/share.
std::optional<std::string> userDataHome() {
  if (fs::path xdg = environment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg.string();
  if (fs::path home = homeDir(); home.is_absolute()) return (home / ".local/share").string();
  return std::nullopt;
}

std::optional<std::string> userCacheHome() {
  if (fs::path xdg = environment("XDG_CACHE_HOME"); xdg.is_absolute()) return xdg.string();
  if (fs::path home = homeDir(); home.is_absolute()) return (home / ".cache").string();
  return std::nullopt;
}

// A read-only mount answers EROFS here too.
std::string writeProblem(const std::string& dir) {
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}

}  // namespace pf
