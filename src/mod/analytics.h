// Usage records in batch files, their delivery to the collection endpoint, and screen events
// for the hosted analytics service; one entry, str, whose mode names the operation.
#pragma once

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

 private:
  App& app_;
};

}  // namespace bb
