// The app's directories, and reading, listing and deleting files without ever throwing.
#include "files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace pf {

namespace fs = std::filesystem;

namespace {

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

std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return (fs::path(dir) / name).string();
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
  try {
    std::error_code ec;
    // A directory opens as a stream on some systems and then reads as empty; it is no file.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
  } catch (...) {
    return std::nullopt;
  }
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
  try {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      names.push_back(it->path().filename().string());
    }
  } catch (...) {
    return {};
  }
  // The file system's own order differs between machines; a sorted list keeps runs repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool Files::removeFile(const std::string& path) {
  std::error_code ec;
  auto status = fs::symlink_status(path, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (ec || status.type() == fs::file_type::directory) return false;
  if (!mayChange()) return false;
  fs::remove(path, ec);
  if (ec) return false;
  notifyChanged(path);
  return true;
}

bool Files::exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

void Files::setChangeListener(std::function<void(const std::string&)> listener) {
  changeListener() = std::move(listener);
}

void Files::notifyChanged(const std::string& path) {
  if (const auto& listener = changeListener()) listener(path);
}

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
