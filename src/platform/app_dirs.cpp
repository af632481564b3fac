// Finding the resource directory and settling the documents and temporary directories.
#include "app_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "options.h"

namespace fs = std::filesystem;

namespace pf {

namespace {

const char kAppDir[] = "brimble-binary";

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

// An absolute $XDG_DATA_HOME (a relative one is to be ignored), else ~/.local/share.
std::optional<fs::path> dataHome() {
  if (fs::path xdg = environment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg;
  if (fs::path home = homeDir(); home.is_absolute()) return home / ".local/share";
  return std::nullopt;
}

std::optional<fs::path> cacheHome() {
  if (fs::path xdg = environment("XDG_CACHE_HOME"); xdg.is_absolute()) return xdg;
  if (fs::path home = homeDir(); home.is_absolute()) return home / ".cache";
  return std::nullopt;
}

fs::path tempHome() {
  std::error_code ec;
  fs::path dir = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : dir;
}

bool isDirectory(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir, ec);
}

// Creates dir where it is missing; gives why it cannot hold files (empty when it can).
std::string unusable(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!isDirectory(dir)) return ec ? ec.message() : "not a folder";
  // Writes nothing to find out; a read-only mount answers EROFS here too.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}

}  // namespace

std::string findResourceDir(const std::string& given) {
  if (!given.empty()) return given;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Beside the binary (a build tree or an unpacked folder), then an installed prefix's
    // share folder, wherever that prefix is.
    const fs::path dir = exe.parent_path();
    for (const fs::path& found : {dir / "resources", dir / "../share/brimble-binary/resources"})
      if (isDirectory(found)) return found.lexically_normal();
  }
  return fs::path(BRIMBLE_SOURCE_DIR) / "resources";
}

std::optional<std::string> defaultDocumentsDir() {
  const std::optional<fs::path> home = dataHome();
  if (!home) return std::nullopt;
  return *home / kAppDir;
}

std::optional<std::string> defaultCacheDir() {
  const std::optional<fs::path> home = cacheHome();
  if (!home) return std::nullopt;
  return *home / kAppDir;
}

DirectoryProblems resolveDirectories(Options& options) {
  options.resourcesDir = findResourceDir(options.resourcesDir);
  if (options.tempDir.empty()) options.tempDir = tempHome() / kAppDir;
  if (options.cacheDir.empty()) options.cacheDir = defaultCacheDir().value_or("");
  DirectoryProblems problems;
  if (std::string reason = unusable(options.tempDir); !reason.empty())
    problems.temp = "cannot create the directory " + options.tempDir + ": " + reason;
  if (options.documentsDir.empty()) {
    const std::optional<std::string> dir = defaultDocumentsDir();
    if (!dir) {
      problems.documents = "no home folder was found";
      return problems;
    }
    options.documentsDir = *dir;
  }
  if (std::string reason = unusable(options.documentsDir); !reason.empty())
    problems.documents = "the folder " + options.documentsDir + " cannot be used (" + reason + ")";
  return problems;
}

}  // namespace pf
