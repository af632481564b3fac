// Usage records and their delivery: what goes into the batch files, what is posted, when and
// with which headers, and what is deleted.
#include "mod/analytics.h"

#include <algorithm>

#include "app_fixture.h"
#include "backends/headless/recording_http_client.h"
#include "mod/analytics_backlog.h"
#include "mod/analytics_records.h"
#include "shell.h"

namespace bb {
namespace {

// A loopback address that the recording client never reaches anyway.
constexpr const char* kEndpoint = "http://127.0.0.1:9";

// Runs the app against a recording HTTP client and checks what usage records leave on disk and
// what is posted. sendEvent() and sendDevice() add records to the batch files named by the current
// stamp, and postEvents() posts batches with earlier stamps. A test answers a post with respond()
// and then steps a frame, after which the answered batch may be gone from the documents. The
// derived fixture fills the documents with more batches than the limit allows, to check which are
// dropped and which are sent.
class AnalyticsTest : public test::AppFixture {
 protected:
  // With an endpoint, as a build that names one; a case without says so.
  void startApp(pf::Options options = {}) {
    // An empty URL is always filled in here, so a case without an endpoint has to use createApp()
    // and clear the configured one itself.
    if (options.analyticsUrl.empty()) options.analyticsUrl = kEndpoint;
    AppFixture::startApp(std::move(options));
  }
  pf::RecordingHttpClient& http() {
    // The cast is unchecked and relies on the test platform having been built with the recording
    // client.
    return static_cast<pf::RecordingHttpClient&>(platform_->http());
  }
  static pf::HttpResponse answered(int status) {
    pf::HttpResponse r;
    r.status = status;
    return r;
  }
  static pf::HttpResponse networkError() {
    pf::HttpResponse r;
    r.isError = true;
    return r;
  }
  long long stamp() const { return app_->vars.analyticsDateToUse; }
  std::string eventFile() const { return Analytics::eventFileName(stamp()); }
  // The one record of a batch file.
  nlohmann::json onlyRecord(const std::string& name) {
    // The table is const, so indexing does not create a missing key: the file must already hold
    // "times".
    const nlohmann::json table = readDocument(name);
    EXPECT_EQ(table["times"].size(), 1u) << table.dump();
    return table["times"].begin().value();
  }
};

TEST_F(AnalyticsTest, EventRecordHoldsTheCleanedValueAndTheDevice) {
  startApp();
  app_->analytics.sendEvent("leak", "a?b'c");
  const nlohmann::json record = onlyRecord(eventFile());
  EXPECT_EQ(record["analytics_type"], "event");
  EXPECT_EQ(record["key_value"], "leak");
  // Cleaning drops the question mark and turns the apostrophe into a double quote.
  EXPECT_EQ(record["value"], "ab\"c");
  EXPECT_EQ(record["version"], "-");
  EXPECT_EQ(record["app"], "20");
  EXPECT_EQ(record["os"], platform_->device().info().platform);
  // Every field is stored as a string, numbers included.
  for (const auto& [key, value] : record.items()) EXPECT_TRUE(value.is_string()) << key;
  const std::string key = readDocument(eventFile())["times"].begin().key();
  // The key is the whole epoch second, an underscore and a drawn number; rfind() from position 0
  // tests only the prefix.
  EXPECT_EQ(
      key.rfind(std::to_string(static_cast<long long>(platform_->clock.epochSeconds())) + "_", 0),
      0u)
      << key;
  // An ordinary event is only written to its file; it waits there for a delivery pass.
  EXPECT_TRUE(http().posted().empty());
}

TEST_F(AnalyticsTest, EmptyKeyOrValueRecordsNothing) {
  startApp();
  app_->analytics.sendEvent("", "value");
  app_->analytics.sendEvent("key", "");
  // This value is empty only after cleaning, so the check for emptiness has to follow it.
  app_->analytics.sendEvent("key", "??");
  EXPECT_FALSE(std::filesystem::exists(documents(eventFile())));
}

TEST_F(AnalyticsTest, SameSecondAndSameNumberDrawsAgainInsteadOfLosingARecord) {
  startApp();
  // A copy of the generator foretells the next draw without using it up. The collision needs
  // sendEvent() to make this same draw first, within the same clock second.
  pf::Random next = platform_->random;
  const std::string taken =
      std::to_string(static_cast<long long>(platform_->clock.epochSeconds())) + "_" +
      std::to_string(next.uniform(1, 99999));
  writeDocument(eventFile(), nlohmann::json{{"times", {{taken, {{"value", "old"}}}}}}.dump());
  app_->analytics.sendEvent("leak", "new");
  const nlohmann::json times = readDocument(eventFile())["times"];
  // Reusing the taken key would leave one record, so two show that another number was drawn.
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(times[taken]["value"], "old");
}

TEST_F(AnalyticsTest, GarbledBatchFilesAreReplacedNotFatal) {
  // An array, an object whose "times" is a number, cut-off JSON and a bare number: parsing fails
  // for one, and the others have the wrong shape.
  for (const char* garbled : {"[1, 2]", "{\"times\": 5}", "{\"times\"", "42"}) {
    startApp();
    // Written after the start, since the file names depend on the running app's stamp.
    writeDocument(eventFile(), garbled);
    writeDocument(Analytics::deviceFileName(stamp()), garbled);
    app_->analytics.sendEvent("leak", "x");
    app_->analytics.sendDevice();
    EXPECT_EQ(onlyRecord(eventFile())["value"], "x") << garbled;
    EXPECT_EQ(onlyRecord(Analytics::deviceFileName(stamp()))["analytics_type"], "device")
        << garbled;
    // Ends this round's app before the next start. GoogleTest calls TearDown() again after the
    // body, so it has to bear a repeated call.
    TearDown();
  }
}

TEST_F(AnalyticsTest, PassSendsEarlierBatchesOnlyAndDeletesWhatArrived) {
  startApp();
  const long long now = stamp();
  writeDocument(Analytics::eventFileName(now - 100), R"({"times":{"1_1":{"a":"old"}}})");
  // Two behind the current stamp is already due, while one behind is held back.
  writeDocument(Analytics::deviceFileName(now - 2), R"({"times":{}})");
  writeDocument(Analytics::eventFileName(now - 1), R"({"times":{}})");  // not yet due
  app_->analytics.sendEvent("leak", "current");                         // current batch
  writeDocument("settings_backup.json", "{}");

  app_->analytics.postEvents();
  ASSERT_EQ(http().posted().size(), 2u);
  EXPECT_EQ(http().posted()[0].request.url, std::string(kEndpoint) + "/v3/");
  EXPECT_EQ(http().posted()[0].body, R"({"times":{"1_1":{"a":"old"}}})");
  EXPECT_TRUE(http().posted()[0].request.headers.empty());

  // Still outstanding: a second pass does not send them again.
  app_->analytics.postEvents();
  EXPECT_EQ(http().posted().size(), 2u);

  // Any HTTP answer counts as arrival, even a 500, so this batch is deleted. Only the network
  // error below keeps its file for another try.
  http().respond(0, answered(500));
  http().respond(1, networkError());
  stepTo(16);
  EXPECT_FALSE(std::filesystem::exists(documents(Analytics::eventFileName(now - 100))));
  EXPECT_TRUE(std::filesystem::exists(documents(Analytics::deviceFileName(now - 2))));

  // The failed batch is no longer outstanding, so this pass posts it again, and it alone.
  app_->analytics.postEvents();
  ASSERT_EQ(http().posted().size(), 3u);
  EXPECT_NE(http().posted()[2].request.bodyFile.find(Analytics::deviceFileName(now - 2)),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(documents(eventFile())));
}

// 1,005 undelivered batches: stamps 996 to 1999, alternately events and devices, and a device
// batch beside the event batch of 1000. Of the two, the event batch counts as the older.
class AnalyticsBacklog : public AnalyticsTest {
 protected:
  void writeBacklog() {
    // Stamps 996 to 1999 make 1,004 files, even ones events and odd ones devices; the extra device
    // batch below brings them to 1,005.
    for (long long stamp = 996; stamp <= 1999; ++stamp) {
      const std::string name =
          stamp % 2 ? Analytics::deviceFileName(stamp) : Analytics::eventFileName(stamp);
      writeDocument(name, R"({"times":{}})");
      backlog_.push_back(name);
    }
    writeDocument(Analytics::deviceFileName(1000), R"({"times":{}})");
    backlog_.push_back(Analytics::deviceFileName(1000));
    // A failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_EQ(backlog_.size(), 1005u);
    // Not batch files: never counted, never removed.
    for (const char* other : {"settings.json", "game0012.json", "analytics_x.json", "device_.json"})
      writeDocument(other, "{}");
  }
  std::vector<std::string> batchesLeft() const {
    std::vector<std::string> left;
    for (const std::string& name : documentNames())
      if (name.rfind("analytics_", 0) == 0 || name.rfind("device_", 0) == 0) left.push_back(name);
    return left;
  }
  // The backlog without the given names, with the others, sorted as documentNames() gives them.
  std::vector<std::string> expectedLeft(const std::vector<std::string>& dropped,
                                        const std::vector<std::string>& added = {}) const {
    std::vector<std::string> left = added;
    for (const std::string& name : backlog_)
      if (std::find(dropped.begin(), dropped.end(), name) == dropped.end()) left.push_back(name);
    left.push_back("analytics_x.json");
    left.push_back("device_.json");
    std::sort(left.begin(), left.end());
    return left;
  }
  std::vector<std::string> backlog_;
};

TEST_F(AnalyticsBacklog, APassKeepsTheNewestThousandAndPostsOnlyThose) {
  startApp();
  writeBacklog();
  app_->analytics.postEvents();
  const std::vector<std::string> oldest = {
      Analytics::eventFileName(996), Analytics::deviceFileName(997), Analytics::eventFileName(998),
      Analytics::deviceFileName(999), Analytics::eventFileName(1000)};
  // 1,005 batches against a limit of 1,000 drop five. The fifth is the event batch of 1000, while
  // the device batch of the same stamp stays.
  EXPECT_EQ(batchesLeft(), expectedLeft(oldest));
  EXPECT_TRUE(std::filesystem::exists(documents("settings.json")));
  EXPECT_TRUE(std::filesystem::exists(documents("game0012.json")));
  ASSERT_EQ(http().posted().size(), 1000u);
  for (const auto& post : http().posted())
    for (const std::string& gone : oldest)
      EXPECT_EQ(post.request.bodyFile.find(gone), std::string::npos) << gone;
}

TEST_F(AnalyticsBacklog, ANewBatchFileKeepsTheBacklogWithinTheLimitInARunWithoutAPass) {
  startApp();
  writeBacklog();
  // The new file makes 1,006 batches and counts towards the limit itself, so six go, this time
  // both batches of stamp 1000.
  app_->analytics.sendDevice();
  const std::string current = Analytics::deviceFileName(stamp());
  EXPECT_EQ(batchesLeft(),
            expectedLeft({Analytics::eventFileName(996), Analytics::deviceFileName(997),
                          Analytics::eventFileName(998), Analytics::deviceFileName(999),
                          Analytics::eventFileName(1000), Analytics::deviceFileName(1000)},
                         {current}));
  EXPECT_TRUE(http().posted().empty());
  // Another record in the same batch is no new file and removes nothing more.
  app_->analytics.sendDevice();
  // The 1,000 batches allowed plus the two look-alike names that are never removed.
  EXPECT_EQ(batchesLeft().size(), 1002u);
}

// 2,500 beyond the limit: a pass removes a bounded number of the oldest, sends none beyond the
// newest thousand, and the passes after it remove the rest.
TEST_F(AnalyticsBacklog, ALargerBacklogShrinksOverPassesAndNothingBeyondTheLimitIsSent) {
  startApp();
  // Two and a half times what one pass may remove, so that the third pass has only a part left to
  // do.
  const size_t extra = kBacklogDropsAtOnce * 5 / 2;
  // Stamps of equal length make the sorted names follow the numbers, so front() below is the
  // oldest batch.
  constexpr long long kFirst = 100000;
  for (size_t i = 0; i < kBacklogLimit + extra; ++i)
    writeDocument(Analytics::deviceFileName(kFirst + static_cast<long long>(i)), "{}");
  // The newest batch outside the limit: the last to be removed and never to be sent.
  const std::string newestBeyond =
      Analytics::deviceFileName(kFirst + static_cast<long long>(extra) - 1);

  app_->analytics.postEvents();
  std::vector<std::string> left = batchesLeft();
  // With 1,000 drops a pass, 3,500 files shrink to 2,500, then 1,500, then the limit of 1,000.
  EXPECT_EQ(left.size(), kBacklogLimit + extra - kBacklogDropsAtOnce);
  EXPECT_EQ(left.front(),
            Analytics::deviceFileName(kFirst + static_cast<long long>(kBacklogDropsAtOnce)));
  ASSERT_EQ(http().posted().size(), kBacklogLimit);
  for (const auto& post : http().posted()) {
    const std::string name = std::filesystem::path(post.request.bodyFile).filename().string();
    EXPECT_GT(batchStamp(name, kDeviceBatchPrefix), kFirst + static_cast<long long>(extra) - 1)
        << name;
  }
  // Still on disk but not posted: what a pass sends is bounded by the limit, not by how far the
  // removal got.
  EXPECT_TRUE(std::filesystem::exists(documents(newestBeyond)));

  app_->analytics.postEvents();
  app_->analytics.postEvents();
  EXPECT_EQ(batchesLeft().size(), kBacklogLimit);
  EXPECT_FALSE(std::filesystem::exists(documents(newestBeyond)));
  // No post was answered, so all of them are still outstanding and the later passes add none.
  EXPECT_EQ(http().posted().size(), kBacklogLimit);  // the newest are still out
}

// A build that names no endpoint: the shell's whole start-up, a store build's hosted service, an
// error, the device record and two delivery passes' time leave no file and send nothing.
TEST_F(AnalyticsTest, WithoutAnEndpointNothingIsRecordedSentOrStarted) {
  for (const char* platform : {"linux", "android"}) {
    pf::Options options;
    options.platform = platform;
    options.store = std::string(platform) == "android" ? "google" : "none";
    createApp(options);
    // Cleared before the shell starts, so that the whole start-up runs without an endpoint.
    app_->config.build.analyticsEndpoint.clear();
    // An earlier batch that a pass would normally send; without an endpoint it must be neither
    // posted nor deleted.
    writeDocument(Analytics::eventFileName(1000), R"({"times":{}})");
    {
      // Holds a reference to the app, so the block ends its life before TearDown() takes the app
      // away.
      Shell shell(*app_);
      shell.start();
      for (long long t = 100; t <= 65000; t += 100) stepTo(t);
      // Shows that the start-up really ran through; otherwise the empty results below would prove
      // nothing.
      ASSERT_EQ(platform_->scenes.currentName(), "scene.menu");
      app_->analytics.sendEvent("error", "boom");
      app_->analytics.sendEvent("leak", "x");
      app_->analytics.sendDevice();
      app_->analytics.sendScene();
      app_->analytics.postEvents();
    }
    EXPECT_FALSE(app_->analytics.isOn());
    std::vector<std::string> batches;
    for (const std::string& name : documentNames())
      if (name.rfind("analytics_", 0) == 0 || name.rfind("device_", 0) == 0)
        batches.push_back(name);
    // Only the batch planted above is left, so no call created a file.
    EXPECT_EQ(batches, std::vector<std::string>{Analytics::eventFileName(1000)}) << platform;
    EXPECT_TRUE(http().posted().empty()) << platform;
    EXPECT_TRUE(traced("http").empty()) << platform;
    EXPECT_TRUE(traced("analytics").empty()) << platform;
    TearDown();
  }
}

TEST_F(AnalyticsTest, ErrorIsPostedAtOnceAndStaysForALaterPass) {
  startApp();
  app_->analytics.sendEvent("error", "boom");
  // The key "error" is posted at once, without postEvents().
  ASSERT_EQ(http().posted().size(), 1u);
  const nlohmann::json body = nlohmann::json::parse(http().posted()[0].body);
  EXPECT_EQ(body["times"].begin().value()["value"], "boom");
  http().respond(0, answered(200));
  stepTo(16);
  // The answer does not delete the file, since it is still the current batch, which later records
  // may join.
  EXPECT_TRUE(std::filesystem::exists(documents(eventFile())));
}

TEST_F(AnalyticsTest, HeadersVersionAndDescriptionFollowTheBuild) {
  struct Case {
    const char* platform;
    const char* store;
    bool simulator;
    bool contentType;
    const char* version;  // for the store builds: worked out from the device
    bool hostedClient;
  };
  // In these rows the content type goes with a store build or the simulator, while the hosted
  // client goes with a store build alone.
  const Case cases[] = {
      {"html5", "none", false, false, "desktop", false},
      {"linux", "none", false, false, "-", false},
      {"linux", "none", true, true, "-", false},
      {"android", "google", false, true, "", true},
      {"ios", "apple", false, true, "", true},
  };
  for (const Case& c : cases) {
    pf::Options options;
    options.platform = c.platform;
    options.store = c.store;
    options.simulator = c.simulator;
    startApp(options);
    app_->analytics.init();
    // An empty scene under the menu's name gives sendScene() a current scene without building the
    // real menu.
    platform_->scenes.registerScene("scene.menu", [] { return std::make_unique<pf::Scene>(); });
    platform_->scenes.gotoScene("scene.menu");
    stepTo(16);
    app_->analytics.sendScene();
    app_->analytics.sendEvent("error", "e");
    // The one post comes from the error; the scene record adds none.
    ASSERT_EQ(http().posted().size(), 1u) << c.platform;
    const auto& headers = http().posted()[0].request.headers;
    EXPECT_EQ(!headers.empty(), c.contentType) << c.platform;
    if (c.contentType) {
      EXPECT_EQ(headers[0],
                (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
    }
    const nlohmann::json record = onlyRecord(eventFile());
    const pf::SystemInfo& info = platform_->device().info();
    const std::string installed = "_" + app_->vars.isAppVersionInstalled;
    std::string expected = c.version;
    // Android puts the numeric version code before the installed suffix and iOS the version
    // string; a code of 12 would give "12_" and the installed value.
    if (std::string(c.platform) == "android")
      expected = std::to_string(info.androidAppVersionCode) + installed;
    if (std::string(c.platform) == "ios") expected = info.appVersionString + installed;
    EXPECT_EQ(record["version"], expected) << c.platform;
    if (c.simulator) {
      EXPECT_EQ(record["device_info"].get<std::string>().rfind("SIMULATOR ", 0), 0u);
    }
    // Store builds leave two traced calls to the hosted service, the others none.
    EXPECT_EQ(traced("analytics").size(), c.hostedClient ? 2u : 0u) << c.platform;
    TearDown();
  }
}

}  // namespace
}  // namespace bb
