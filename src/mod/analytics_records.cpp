// Usage record contents, worked out from the shared state and what the system reports.
#include "mod/analytics_records.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "mod/vars.h"
#include "platform/system_info.h"

namespace bb {

namespace {

// The cast to an integer keeps decimals out of the text: 411.4 becomes "412", where std::to_string
// on the float would give "412.000000".
std::string roundedUp(float v) { return std::to_string(static_cast<long long>(std::ceil(v))); }

std::string joined(const std::string& a, const std::string& b) { return a + "x" + b; }

}  // namespace

std::string urlencode(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (c == '?') continue;
    out += c == '\'' ? '"' : c;
  }
  return out;
}

std::string versionText(const Vars& vars, const pf::SystemInfo& info) {
  // Later checks override earlier ones, so isHTML5 wins over both app platforms, and "-" remains
  // when no flag is set. On Android, code 42 with installed version "1.3" gives "42_1.3".
  std::string version = "-";
  if (vars.isAndroidGoogle || vars.isAndroidAmazon)
    version = std::to_string(info.androidAppVersionCode) + "_" + vars.isAppVersionInstalled;
  if (vars.isAppleDevice) version = info.appVersionString + "_" + vars.isAppVersionInstalled;
  if (vars.isHTML5) version = "desktop";
  return version;
}

std::string deviceDescription(const Vars& vars, const pf::SystemInfo& info) {
  // The order of the checks sets the priority here too: modeDebugBS replaces the simulator name,
  // which replaces the browser name. A browser build without a known browser gets an empty name.
  std::string name = info.manufacturer + " " + info.model + " " + info.architecture;
  if (vars.isHTML5) name = vars.html5browser.value_or("");
  if (vars.modeSimulator) name = "SIMULATOR " + info.manufacturer + " " + info.model;
  if (vars.modeDebugBS)
    name = "BROWSERSTACK " + info.manufacturer + " " + info.model + " " + info.architecture;
  return name;
}

nlohmann::json eventRecord(const Vars& vars, const pf::SystemInfo& info, const std::string& key,
                           const std::string& value, double heapKb) {
  char memory[64];
  // Rounded to whole kilobytes and recorded as text, not as a number: 20480.7 becomes "20481".
  std::snprintf(memory, sizeof memory, "%.0f", heapKb);
  return {
      {"analytics_type", "event"},
      {"key_value", key},
      {"value", value},
      {"version", versionText(vars, info)},
      {"os", info.platform},
      {"os_version", info.platformVersion},
      {"store", info.targetStore},
      {"app", vars.analytics_appid},
      {"device_info", deviceDescription(vars, info)},
      {"orientation", info.orientation},
      {"memory", memory},
  };
}

nlohmann::json deviceRecord(const Vars& vars, const pf::SystemInfo& info) {
  return {
      {"analytics_type", "device"},
      {"name", deviceDescription(vars, info)},
      {"os", info.platform},
      {"os_version", info.platformVersion},
      {"screen_pixels", joined(std::to_string(info.pixelWidth), std::to_string(info.pixelHeight))},
      {"screen_actual", joined(roundedUp(vars.deviceWidth), roundedUp(vars.deviceHeight))},
      {"screen_safe", joined(roundedUp(vars.deviceWidthSafe), roundedUp(vars.deviceHeightSafe))},
      {"inset_top", roundedUp(vars.insetOverwriteTop)},
      {"inset_left", roundedUp(vars.insetOverwriteLeft)},
      {"inset_bottom", roundedUp(vars.insetOverwriteBottom)},
      {"inset_right", roundedUp(vars.insetOverwriteRight)},
      {"orientation", info.orientation},
  };
}

long long batchStamp(const std::string& name, const std::string& prefix) {
  const std::string tail = ".json";
  // The comparison includes equality so that at least one character lies between prefix and tail;
  // "analytics_.json" would otherwise read as stamp 0. It also keeps the lengths subtracted below
  // from wrapping around.
  if (name.size() <= prefix.size() + tail.size()) return -1;
  if (name.compare(0, prefix.size(), prefix) != 0) return -1;
  if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return -1;
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - tail.size());
  // Eighteen digits reach at most 10^18 - 1, which fits long long, so the sum below cannot
  // overflow.
  if (digits.size() > 18) return -1;
  long long stamp = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    // Built from the left: "device_105.json" goes through 1 and 10 to 105. Leading zeros are
    // accepted, so "007" and "7" give the same stamp.
    stamp = stamp * 10 + (c - '0');
  }
  return stamp;
}

}  // namespace bb
