// Finding the resource directory and settling the documents and temporary directories.
#include "app_dirs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "options.h"

namespace fs = std::filesystem;

namespace pf {

namespace {

const char kAppDir[] = "brimble-binary";

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// $XDG_DATA_HOME, else ~/.local/share, as the XDG base directory rules say.
fs::path dataHome() {
  if (std::string xdg = environment("XDG_DATA_HOME"); !xdg.empty()) return xdg;
  if (std::string home = environment("HOME"); !home.empty()) return fs::path(home) / ".local/share";
  return fs::current_path() / ".local/share";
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

std::string ensureDirectory(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (isDirectory(dir)) return {};
  return "cannot create the directory " + dir + (ec ? ": " + ec.message() : "");
}

}  // namespace

std::string findResourceDir(const std::string& given) {
  if (!given.empty()) return given;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && isDirectory(exe.parent_path() / "resources")) return exe.parent_path() / "resources";
  return fs::path(BRIMBLE_SOURCE_DIR) / "resources";
}

std::string resolveDirectories(Options& options) {
  options.resourcesDir = findResourceDir(options.resourcesDir);
  if (options.documentsDir.empty()) options.documentsDir = dataHome() / kAppDir;
  if (options.tempDir.empty()) options.tempDir = tempHome() / kAppDir;
  std::string problems;
  for (const std::string* dir : {&options.documentsDir, &options.tempDir}) {
    if (std::string reason = ensureDirectory(*dir); !reason.empty())
      problems += (problems.empty() ? "" : "; ") + reason;
  }
  return problems;
}

}  // namespace pf
