// Finding the resource directory and settling the documents and temporary directories.
#include "app_dirs.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "options.h"
#include "system_dirs.h"
#include "utf8_path.h"

namespace fs = std::filesystem;

namespace pf {

namespace {

const char kAppDir[] = "brimble-binary";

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
  fs::create_directories(pathOf(dir), ec);
  if (!isDirectory(pathOf(dir))) return ec ? ec.message() : "not a folder";
  return writeProblem(dir);
}

}  // namespace

std::string findResourceDir(const std::string& given) {
  if (!given.empty()) return given;
  if (const std::optional<std::string> exe = executablePath()) {
    // Beside the binary (a build tree or an unpacked folder), then an installed prefix's
    // share folder, wherever that prefix is.
    const fs::path dir = pathOf(*exe).parent_path();
    for (const fs::path& found : {dir / "resources", dir / "../share/brimble-binary/resources"})
      if (isDirectory(found)) return utf8Of(found.lexically_normal());
  }
  return utf8Of(pathOf(BRIMBLE_SOURCE_DIR) / "resources");
}

std::optional<std::string> defaultDocumentsDir() {
  const std::optional<std::string> home = userDataHome();
  if (!home) return std::nullopt;
  return utf8Of(pathOf(*home) / kAppDir);
}

std::optional<std::string> defaultCacheDir() {
  const std::optional<std::string> home = userCacheHome();
  if (!home) return std::nullopt;
  return utf8Of(pathOf(*home) / kAppDir);
}

DirectoryProblems resolveDirectories(Options& options) {
  options.resourcesDir = findResourceDir(options.resourcesDir);
  if (options.tempDir.empty()) options.tempDir = utf8Of(tempHome() / kAppDir);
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
