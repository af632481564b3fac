// Whole JSON tables on disk: load what is there, save durably, never half-written.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

// The event interface of a parse, declared here so that users of the store need not see the
// whole JSON header.
NLOHMANN_JSON_NAMESPACE_BEGIN
template <typename BasicJsonType>
struct json_sax;
NLOHMANN_JSON_NAMESPACE_END
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace pf {

class Files;

enum class Dir { Documents, Resource };

class JsonStore {
 public:
  // onFailure hears the name of every save that failed, whatever its caller does about it.
  explicit JsonStore(const Files& files,
                     std::function<void(const std::string& name)> onFailure = {})
      : files_(files), onFailure_(std::move(onFailure)) {}
  ~JsonStore() { syncRenames(); }
  JsonStore(const JsonStore&) = delete;
  JsonStore& operator=(const JsonStore&) = delete;

  // Deeper nesting than any file of the app has marks a damaged or hostile file: it reads as
  // unreadable rather than overflowing the stack of whatever walks it.
  static constexpr int kMaxDepth = 64;

  // The parsed file, or nothing when it is missing, not valid JSON, nested deeper than
  // kMaxDepth or not a table (an object or an array).
  std::optional<nlohmann::json> load(const std::string& name, Dir dir = Dir::Documents) const;
  // The file's text as it is; nothing when it is missing or cannot be read.
  std::optional<std::string> loadText(const std::string& name, Dir dir) const;
  // The text's JSON as a stream of events into sax, without a tree of it (a large read-only
  // table costs no copy of itself); false when it is nested deeper than kMaxDepth or not valid
  // JSON, wherever the handler had got to.
  static bool parseEvents(const std::string& text, nlohmann::json_sax<nlohmann::json>& sax);
  // Writes a temporary file beside the target, fsyncs it and renames it over the target; the
  // directory is fsynced by the next syncRenames. A failure leaves the old file as it was; the
  // answer says whether it worked.
  bool save(const std::string& name, const nlohmann::json& table) const;
  // Fsyncs each directory that saves renamed files in since the last call, once. The loops call
  // it after the frame that shows what was saved: however many saves a step made (a tap's
  // saved game and step file), they cost one directory sync, after its frame.
  void syncRenames() const;

  // Deletes the temporary files that interrupted saves left in the documents directory (only
  // the store's own names); gives how many went.
  int removeLeftovers() const;

  static std::optional<nlohmann::json> loadFile(const std::string& path);
  // As save, with the directory fsynced at once.
  static bool saveFile(const std::string& path, const nlohmann::json& table);

 private:
  const Files& files_;
  std::function<void(const std::string& name)> onFailure_;
  mutable std::set<std::string> unsyncedDirs_;
};

}  // namespace pf
