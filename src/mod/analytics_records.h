// The texts that go into usage records: cleaned values, version text, device description, and
// the event and device records themselves.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace pf {
struct SystemInfo;
}

namespace bb {

struct Vars;

// Drops every "?" and turns every apostrophe into a double quote; nothing else changes.
std::string urlencode(const std::string& value);
std::string versionText(const Vars& vars, const pf::SystemInfo& info);
std::string deviceDescription(const Vars& vars, const pf::SystemInfo& info);

nlohmann::json eventRecord(const Vars& vars, const pf::SystemInfo& info, const std::string& key,
                           const std::string& value, double heapKb);
nlohmann::json deviceRecord(const Vars& vars, const pf::SystemInfo& info);

// The batch files' names: a prefix, the batch stamp, ".json".
inline const std::string kEventBatchPrefix = "analytics_";
inline const std::string kDeviceBatchPrefix = "device_";

// The stamp of a batch file name with the given prefix ("analytics_" or "device_"): the digits
// between the prefix at the start of the name and ".json"; -1 for any other name.
long long batchStamp(const std::string& name, const std::string& prefix);

}  // namespace bb
