// Loading JSON tables leniently and saving them durably: temp file, flush, replace, sync dir.
#include "json_store.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "files.h"
#include "system_files.h"
#include "utf8_path.h"

namespace pf {

namespace {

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
  const std::filesystem::path target = pathOf(path);
  const std::string dir = target.has_parent_path() ? utf8Of(target.parent_path()) : ".";
  if (Files::changesStopped()) return false;
  if (!replaceFile(dir, path, text, &Files::mayChange)) return false;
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
    // The JSON parser itself: json::sax_parse picks the format at run time, which brings the
    // readers of CBOR, MessagePack, BSON and UBJSON into every program (24 KB of WebAssembly).
    auto input = nlohmann::detail::input_adapter(text);
    return nlohmann::detail::parser<nlohmann::json, decltype(input)>(std::move(input))
        .sax_parse(&sax);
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
