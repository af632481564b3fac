// Usage records in batch files, their delivery to the collection endpoint, and screen events
// for the hosted analytics service; one entry, str, whose mode names the operation.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace bb {

class App;

struct AnalyticsEntry {
  AnalyticsEntry(std::string m, std::string v1 = {}, std::string v2 = {})
      : mode(std::move(m)), value1(std::move(v1)), value2(std::move(v2)) {}
  std::string mode;  // "init", "send_scene", "send_event", "send_device", "post_event"
  std::string value1, value2;
};

class Analytics {
 public:
  explicit Analytics(App& app) : app_(app) {}
  void str(const AnalyticsEntry& entry);

  // The batch file names of a stamp.
  static std::string eventFileName(long long stamp);
  static std::string deviceFileName(long long stamp);

 private:
  bool isStoreBuild() const;
  void recordEvent(const std::string& key, const std::string& value);
  void recordDevice();
  // Adds the record to the batch file under a fresh key and saves it; gives the file's table.
  nlohmann::json addRecord(const std::string& fileName, const nlohmann::json& record);
  void deliveryPass();
  void post(const std::string& body, const std::string& bodyFile,
            const std::optional<std::string>& deleteWhenDelivered);

  App& app_;
  // Files whose delivery request is still out; a later pass leaves them alone meanwhile.
  std::set<std::string> inFlight_;
};

}  // namespace bb
