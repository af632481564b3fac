// The analytics entry: records go to the current batch files; a pass posts earlier batches.
#include "mod/analytics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app.h"
#include "mod/analytics_backlog.h"
#include "mod/analytics_records.h"

namespace bb {

namespace {

// A batch table is an object holding an object under "times"; anything else is unreadable.
bool isBatchTable(const std::optional<nlohmann::json>& table) {
  // The key is looked up first because operator[] on a const json must not be given a missing key.
  return table && table->is_object() && table->contains("times") && (*table)["times"].is_object();
}

}  // namespace

std::string Analytics::eventFileName(long long stamp) {
  return kEventBatchPrefix + std::to_string(stamp) + ".json";
}

std::string Analytics::deviceFileName(long long stamp) {
  return kDeviceBatchPrefix + std::to_string(stamp) + ".json";
}

bool Analytics::isOn() const { return !app_.config.build.analyticsEndpoint.empty(); }

void Analytics::init() {
  if (isOn() && isStoreBuild()) app_.pf.analytics().init();
}

void Analytics::sendScene() {
  const std::string& scene = app_.pf.scenes.currentName();
  if (isOn() && isStoreBuild() && !scene.empty())
    app_.pf.analytics().logEvent("screen_view", {{"scene", scene}});
}

void Analytics::sendEvent(const std::string& key, const std::string& value) {
  // Cleaning comes before the empty check in recordEvent, so a value of nothing but "?" leaves no
  // record.
  if (isOn()) recordEvent(key, urlencode(value));
}

void Analytics::sendDevice() {
  if (isOn()) recordDevice();
}

void Analytics::postEvents() {
  if (isOn()) deliveryPass();
}

bool Analytics::isStoreBuild() const {
  const Vars& v = app_.vars;
  return v.isAndroidGoogle || v.isAppleDevice || v.isAndroidAmazon;
}

void Analytics::recordEvent(const std::string& key, const std::string& value) {
  const pf::SystemInfo& info = app_.pf.device().info();
  if (key.empty() || value.empty() || versionText(app_.vars, info).empty()) return;
  const nlohmann::json record =
      eventRecord(app_.vars, info, key, value, app_.pf.device().heapMemoryKb());
  const nlohmann::json table = addRecord(eventFileName(app_.vars.analyticsDateToUse), record);
  // An error sends the whole current batch from memory. No file name goes with it, so the batch
  // file stays and is posted again by a later delivery pass.
  if (key == "error") post(table.dump(), "", std::nullopt);
}

void Analytics::recordDevice() {
  addRecord(deviceFileName(app_.vars.analyticsDateToUse),
            deviceRecord(app_.vars, app_.pf.device().info()));
}

nlohmann::json Analytics::addRecord(const std::string& fileName, const nlohmann::json& record) {
  std::optional<nlohmann::json> loaded = app_.pf.store.load(fileName);
  // Noted before the table is built: a file that loads but is no batch table is replaced, yet adds
  // no file to the backlog.
  const bool newBatch = !loaded;
  nlohmann::json table;
  if (isBatchTable(loaded)) {
    table = std::move(*loaded);
  } else {
    table = {{"times", nlohmann::json::object()}};
    app_.pf.store.save(fileName, table);
  }
  // Two records in the same second may draw the same number: draw again rather than lose one.
  const std::string second =
      std::to_string(static_cast<long long>(app_.pf.clock.epochSeconds())) + "_";
  std::string recordKey;
  do {
    recordKey = second + std::to_string(app_.pf.random.uniform(1, 99999));
  } while (table["times"].contains(recordKey));
  table["times"][recordKey] = record;
  app_.pf.store.save(fileName, table);
  // A new file is where the backlog grows, also in runs too short for a delivery pass.
  if (newBatch) {
    std::vector<std::string> names = pf::Files::listDirectory(app_.pf.files.documentsDir());
    dropBeyondBacklog(names);
  }
  return table;
}

void Analytics::dropBeyondBacklog(std::vector<std::string>& names) {
  // The list comes oldest first, and the removal loop relies on that order when it stops at its
  // limit.
  std::vector<std::string> beyond = batchesBeyondBacklog(names);
  if (beyond.empty()) return;
  size_t removed = 0;
  for (const std::string& name : beyond) {
    if (removed == kBacklogDropsAtOnce) break;
    // A file whose request is out stays: the request's answer decides whether it goes.
    if (inFlight_.count(name)) continue;
    // Files skipped above do not count towards the limit; the loop goes on to the next oldest
    // instead.
    pf::Files::removeFile(app_.pf.files.documentsPath(name));
    ++removed;
  }
  // Sorted by name for the binary search, and only after the loop, since name order is not age
  // order: "analytics_10.json" sorts before "analytics_9.json".
  std::sort(beyond.begin(), beyond.end());
  // Every name beyond the limit leaves the listing, removed from disk or not, so the pass does not
  // post it. Of 2500 batch files with none in flight, 1500 lie beyond, 1000 are removed now, and
  // the other 500 wait for a later call.
  std::erase_if(names, [&beyond](const std::string& name) {
    return std::binary_search(beyond.begin(), beyond.end(), name);
  });
}

void Analytics::deliveryPass() {
  const long long current = app_.vars.analyticsDateToUse;
  std::vector<std::string> names = pf::Files::listDirectory(app_.pf.files.documentsDir());
  dropBeyondBacklog(names);
  for (const std::string& name : names) {
    long long stamp = batchStamp(name, kEventBatchPrefix);
    if (stamp < 0) stamp = batchStamp(name, kDeviceBatchPrefix);
    // The current batch and the stamp just before it are held back: with current at 100, 98 is
    // posted while 99 and 100 wait. A stamp still negative here matched neither prefix.
    if (stamp < 0 || stamp >= current - 1 || inFlight_.count(name)) continue;
    post("", app_.pf.files.documentsPath(name), name);
  }
}

// Callers give either a body text or a body file. The name in deleteWhenDelivered ties the request
// to a batch file: it is marked as in flight until the answer, and the file goes only on success.
void Analytics::post(const std::string& body, const std::string& bodyFile,
                     const std::optional<std::string>& deleteWhenDelivered) {
  pf::HttpRequest request;
  std::string endpoint = app_.config.build.analyticsEndpoint;
  while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
  request.url = endpoint + "/v3/";
  if (isStoreBuild() || app_.vars.modeSimulator)
    request.headers.emplace_back("Content-Type", "application/json");
  request.body = body;
  request.bodyFile = bodyFile;
  // Marked before the request starts: an answer arriving within the call would otherwise erase the
  // name first, and the late mark would keep the file from being posted for the rest of the run.
  if (deleteWhenDelivered) inFlight_.insert(*deleteWhenDelivered);
  // The name is captured by copy because the caller's listing is gone once the pass returns. The
  // callback also uses this, so the object must outlive the requests it has out.
  app_.pf.http().post(std::move(request), [this, deleteWhenDelivered](const pf::HttpResponse& r) {
    if (!deleteWhenDelivered) return;
    inFlight_.erase(*deleteWhenDelivered);
    // After a failed request the file stays and is no longer marked, so a later pass tries it
    // again.
    if (!r.isError) pf::Files::removeFile(app_.pf.files.documentsPath(*deleteWhenDelivered));
  });
}

}  // namespace bb
