// Loading JSON tables leniently and saving them durably: temp file, fsync, rename, fsync dir.
#include "json_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "files.h"

namespace pf {

namespace {

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself survive a power cut. File systems that cannot sync a directory
// answer with an error; the new file is in place by then, so that is not a failed save.
void syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// mkostemp replaces the six X with letters and digits.
constexpr char kTempPrefix[] = ".save-";
constexpr size_t kTempNameLength = sizeof kTempPrefix - 1 + 6;

bool isTempName(const std::string& name) {
  if (name.size() != kTempNameLength || name.rfind(kTempPrefix, 0) != 0) return false;
  return std::all_of(name.begin() + sizeof kTempPrefix - 1, name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The temporary file's name does not contain the target's, so nothing that picks files by
// name (the analytics batches) ever takes a left-over one for a real file. The directory is
// synced at once, or left to the caller when it gives unsyncedDirs.
bool saveDurably(const std::string& path, const std::string& text,
                 std::set<std::string>* unsyncedDirs) {
  if (Files::isKeptInMemory(path)) {
    if (!Files::mayChange()) return false;
    Files::writeToMemory(path, text);
    return true;
  }
  std::filesystem::path target(path);
  std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  std::string tempPath =
      (std::filesystem::path(dir) / (std::string(kTempPrefix) + "XXXXXX")).string();
  if (Files::changesStopped()) return false;
  int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // A save that ends before its rename, by an exception too (out of memory), takes its
  // temporary file along; the target was never touched.
  struct Temporary {
    const std::string& path;
    bool keep = false;
    ~Temporary() {
      if (!keep) ::unlink(path.c_str());
    }
  } temporary{tempPath};

  struct stat old {};
  mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  // Killed here, a process leaves its temporary file behind: a crash point does the same.
  if (written && !Files::mayChange()) {
    temporary.keep = true;
    return false;
  }
  if (!written || ::rename(tempPath.c_str(), path.c_str()) != 0) return false;
  temporary.keep = true;
  if (unsyncedDirs)
    unsyncedDirs->insert(dir);
  else
    syncDirectory(dir);
  Files::notifyChanged(path);
  return true;
}

// The table's text; text from outside may hold broken UTF-8, which is saved with replacement
// characters rather than not at all.
std::optional<std::string> textOf(const nlohmann::json& table) {
  try {
    return table.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (...) {
    return std::nullopt;
  }
}

// Counts brackets outside strings, in one pass, before anything recursive sees the text.
bool nestedDeeperThan(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<nlohmann::json> JsonStore::load(const std::string& name, Dir dir) const {
  return loadFile(dir == Dir::Resource ? files_.resourcePath(name) : files_.documentsPath(name));
}

std::optional<std::string> JsonStore::loadText(const std::string& name, Dir dir) const {
  return Files::readText(dir == Dir::Resource ? files_.resourcePath(name)
                                              : files_.documentsPath(name));
}

bool JsonStore::parseEvents(const std::string& text, nlohmann::json::json_sax_t& sax) {
  if (nestedDeeperThan(text, kMaxDepth)) return false;
  try {
    return nlohmann::json::sax_parse(text, &sax);
  } catch (...) {
    return false;
  }
}

bool JsonStore::save(const std::string& name, const nlohmann::json& table) const {
  const std::optional<std::string> text = textOf(table);
  if (text && saveDurably(files_.documentsPath(name), *text, &unsyncedDirs_)) return true;
  if (onFailure_) onFailure_(name);
  return false;
}

void JsonStore::syncRenames() const {
  for (const std::string& dir : unsyncedDirs_) syncDirectory(dir);
  unsyncedDirs_.clear();
}

int JsonStore::removeLeftovers() const {
  int removed = 0;
  for (const std::string& name : Files::listDirectory(files_.documentsDir()))
    if (isTempName(name) && Files::removeFile(files_.documentsPath(name))) ++removed;
  return removed;
}

std::optional<nlohmann::json> JsonStore::loadFile(const std::string& path) {
  auto text = Files::readText(path);
  if (!text || nestedDeeperThan(*text, kMaxDepth)) return std::nullopt;
  try {
    auto table = nlohmann::json::parse(*text, nullptr, false);
    if (!table.is_object() && !table.is_array()) return std::nullopt;
    return table;
  } catch (...) {
    return std::nullopt;
  }
}

bool JsonStore::saveFile(const std::string& path, const nlohmann::json& table) {
  const std::optional<std::string> text = textOf(table);
  return text && saveDurably(path, *text, nullptr);
}

}  // namespace pf
