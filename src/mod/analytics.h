// Usage records in batch files, their delivery to the collection endpoint, and screen events
// for the hosted analytics service.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bb {

class App;

class Analytics {
 public:
  explicit Analytics(App& app) : app_(app) {}
  // Whether an endpoint is named; without one every entry below does nothing: no file, no
  // request, no hosted service.
  bool isOn() const;
  // Starts the hosted service on a store build.
  void init();
  // A screen view of the current scene for the hosted service on a store build.
  void sendScene();
  // A usage record of key and value (URL-encoded here) in the current batch; an error is also
  // posted at once with its batch.
  void sendEvent(const std::string& key, const std::string& value);
  // The device record in the current device batch.
  void sendDevice();
  // Posts every earlier batch that is not out already; each is deleted once delivered.
  void postEvents();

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
  // Takes the batch files beyond the backlog's limit out of names, a listing of the documents,
  // and removes the oldest of them from the documents, a bounded number at a time.
  void dropBeyondBacklog(std::vector<std::string>& names);
  void post(const std::string& body, const std::string& bodyFile,
            const std::optional<std::string>& deleteWhenDelivered);

  App& app_;
  // Files whose delivery request is still out; a later pass leaves them alone meanwhile.
  std::set<std::string> inFlight_;
};

}  // namespace bb
