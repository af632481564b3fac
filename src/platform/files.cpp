// The app's directories, and reading, listing and deleting files without ever throwing.
#include "files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "system_files.h"
#include "utf8_path.h"

namespace pf {

namespace fs = std::filesystem;

namespace {

std::set<std::string>& arriving() {
  static std::set<std::string> paths;
  return paths;
}

std::function<void(const std::string&)>& changeListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

struct CrashPoint {
  std::function<bool()> proceed;
  bool stopped = false;
};

CrashPoint& crashPoint() {
  static CrashPoint point;
  return point;
}

// The documents kept in memory: name to text, or to nothing for a file removed in this run.
struct MemoryFolder {
  bool active = false;
  std::string dir;
  std::map<std::string, std::optional<std::string>> files;
};

MemoryFolder& memoryFolder() {
  static MemoryFolder folder;
  return folder;
}

// The name of path within the folder kept in memory, or nothing when it lies elsewhere.
std::optional<std::string> memoryName(const std::string& path) {
  const MemoryFolder& folder = memoryFolder();
  if (!folder.active) return std::nullopt;
  const fs::path p = pathOf(path);
  if (p.parent_path() != pathOf(folder.dir) || !p.has_filename()) return std::nullopt;
  return utf8Of(p.filename());
}

// Whether the disk under the folder kept in memory may still be read: never the current folder.
// (A path from the root of the current drive is no absolute one on Windows, nor in the current
// folder either.)
bool readsThrough() {
  const MemoryFolder& folder = memoryFolder();
  return !folder.dir.empty() && pathOf(folder.dir).has_root_directory();
}

std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return utf8Of(pathOf(dir) / pathOf(name));
}

}  // namespace

Files::Files(std::string resourceDir, std::string documentsDir, std::string tempDir)
    : resourceDir_(std::move(resourceDir)),
      documentsDir_(std::move(documentsDir)),
      tempDir_(std::move(tempDir)) {}

std::string Files::resourcePath(const std::string& name) const {
  return joinPath(resourceDir_, name);
}

std::string Files::documentsPath(const std::string& name) const {
  return joinPath(documentsDir_, name);
}

std::string Files::tempPath(const std::string& name) const { return joinPath(tempDir_, name); }

std::optional<std::string> Files::readText(const std::string& path) {
  if (const auto name = memoryName(path)) {
    const auto& files = memoryFolder().files;
    if (const auto it = files.find(*name); it != files.end()) return it->second;
    if (!readsThrough()) return std::nullopt;
  }
  return readRegularFile(path);
}

std::optional<std::vector<std::string>> Files::readLines(const std::string& path) {
  auto text = readText(path);
  if (!text) return std::nullopt;
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    size_t stop = end;
    if (stop > start && (*text)[stop - 1] == '\r') --stop;
    lines.push_back(text->substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Files::listDirectory(const std::string& dir) {
  std::vector<std::string> names;
  const MemoryFolder& folder = memoryFolder();
  const bool inMemory = folder.active && pathOf(dir) == pathOf(folder.dir);
  try {
    std::error_code ec;
    if (!inMemory || readsThrough()) {
      for (fs::directory_iterator it(pathOf(dir), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = utf8Of(it->path().filename());
        if (!inMemory || !folder.files.count(name)) names.push_back(std::move(name));
      }
    }
    if (inMemory)
      for (const auto& [name, text] : folder.files)
        if (text) names.push_back(name);
  } catch (...) {
    return {};
  }
  // The file system's own order differs between machines; a sorted list keeps runs repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool Files::removeFile(const std::string& path) {
  if (const auto name = memoryName(path)) {
    if (!mayChange()) return false;
    memoryFolder().files[*name] = std::nullopt;
    notifyChanged(path);
    return true;
  }
  std::error_code ec;
  auto status = fs::symlink_status(pathOf(path), ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (ec || status.type() == fs::file_type::directory) return false;
  if (!mayChange()) return false;
  fs::remove(pathOf(path), ec);
  if (ec) return false;
  notifyChanged(path);
  return true;
}

bool Files::exists(const std::string& path) {
  if (const auto name = memoryName(path)) {
    const auto& files = memoryFolder().files;
    if (const auto it = files.find(*name); it != files.end()) return it->second.has_value();
    if (!readsThrough()) return false;
  }
  std::error_code ec;
  return fs::exists(pathOf(path), ec);
}

std::optional<long long> Files::fileSize(const std::string& path) { return regularFileSize(path); }

void Files::keepInMemory(const std::string& dir) { memoryFolder() = {true, dir, {}}; }

void Files::stopKeepingInMemory() { memoryFolder() = {}; }

bool Files::isKeptInMemory(const std::string& path) { return memoryName(path).has_value(); }

void Files::writeToMemory(const std::string& path, const std::string& text) {
  const auto name = memoryName(path);
  if (!name) return;
  // Copied before it goes in: out of memory, the old text stays, as a failed save keeps the
  // old file.
  std::optional<std::string> copy = text;
  memoryFolder().files.insert_or_assign(*name, std::move(copy));
  notifyChanged(path);
}

void Files::setChangeListener(std::function<void(const std::string&)> listener) {
  changeListener() = std::move(listener);
}

void Files::notifyChanged(const std::string& path) {
  if (const auto& listener = changeListener()) listener(path);
}

void Files::setArriving(std::set<std::string> paths) { arriving() = std::move(paths); }

bool Files::isArriving(const std::string& path) { return arriving().count(path) > 0; }

void Files::setCrashPoint(std::function<bool()> proceed) {
  crashPoint() = {std::move(proceed), false};
}

bool Files::mayChange() {
  CrashPoint& point = crashPoint();
  if (!point.stopped && point.proceed && !point.proceed()) point.stopped = true;
  return !point.stopped;
}

bool Files::changesStopped() { return crashPoint().stopped; }

}  // namespace pf
