// Usage records through the real binary to a real HTTP server on loopback: when they arrive,
// what a refused connection, an error status or a broken server does, and the web build's
// request.
#include "faulty_server.h"
#include "game_run.h"
#include "loopback_server.h"
#include "test_paths.h"

namespace bb::e2e {
namespace {

using CollectingServer = test::LoopbackServer;

// The analytics type of every record in a posted batch.
std::vector<std::string> recordTypes(const std::string& body) {
  std::vector<std::string> types;
  // A body that is not JSON gives a discarded value here and so an empty list, which makes the
  // caller's comparison fail without an exception.
  const auto table = nlohmann::json::parse(body, nullptr, false);
  if (!table.is_object() || !table["times"].is_object()) return types;
  // The library keeps object keys sorted, so the types come out in key order, which need not be
  // the order of recording.
  for (const auto& [key, record] : table["times"].items())
    types.push_back(record["analytics_type"]);
  return types;
}

// The shipped resources without the German string table: a German device's start-up then
// reports an "error" event (English is shown).
std::vector<std::string> resourcesWithoutGerman(const GameRun& game) {
  const fs::path shipped = fs::path(::test::sourceDir()) / "resources";
  const fs::path resources = game.path("resources");
  // The lang directory is a real one so that en.txt alone can be linked into it; the other
  // directories are linked whole.
  fs::create_directories(resources / "lang");
  fs::create_symlink(shipped / "lang/en.txt", resources / "lang/en.txt");
  for (const char* dir : {"data", "images", "audio", "fonts"})
    fs::create_directory_symlink(shipped / dir, resources / dir);
  // These options start the game on the altered resources and ask for the missing language.
  // Callers append their own options to them.
  return {"--resources", resources.string(), "--locale", "de"};
}

TEST(AnalyticsDelivery, RecordsArriveWithTheSecondPassAndTheFirstSendsEarlierRunsOnly) {
  CollectingServer server;
  GameRun game;
  // The number in the name lies 500 before the run's epoch, so the batch counts as left by an
  // earlier run.
  game.writeDocument("analytics_" + std::to_string(kEpoch - 500) + ".json",
                     R"({"times":{"1_1":{"analytics_type":"event"}}})");
  ASSERT_EQ(
      game.run("wait 31000\ndump first_pass.json\nwait 30000\n", {"--analytics-url", server.url()}),
      0)
      << game.standardError();
  const auto received = server.received();
  // The script lasts 61 s, which covers the passes at 30 s and 60 s. The first posts just the
  // earlier batch; this run's device record waits for the second.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].path, "/v3/");
  EXPECT_EQ(recordTypes(received[0].body), std::vector<std::string>{"event"});
  EXPECT_EQ(recordTypes(received[1].body), std::vector<std::string>{"device"});

  const auto posts = game.traced("http");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0]["t"], 30000) << "the first pass, 30 s after launch";
  EXPECT_EQ(posts[1]["t"], 60000) << "the device record of the splash's end, about 58 s old";
  EXPECT_EQ(posts[1]["url"], server.url() + "/v3/");
  EXPECT_TRUE(posts[1]["headers"].empty()) << "a desktop build sends no Content-Type";
  // Delivery removes the file, so the record is not sent again by a later run.
  EXPECT_FALSE(fs::exists(game.documents("device_" + std::to_string(kEpoch) + ".json")));
}

// A build that names no endpoint records and sends nothing, an error at start-up included, and
// leaves what an earlier build left as it was.
TEST(AnalyticsDelivery, WithoutAnEndpointNothingIsRecordedOrSent) {
  if (!std::string(BRIMBLE_BUILD_ANALYTICS_URL).empty())
    GTEST_SKIP() << "this build names an endpoint, which a test must not reach";
  GameRun game;
  game.useBuildEndpoint();
  const std::string earlier = "analytics_" + std::to_string(kEpoch - 500) + ".json";
  const std::string earlierBatch = R"({"times":{"1_1":{"analytics_type":"event"}}})";
  game.writeDocument(earlier, earlierBatch);
  // The missing German table would cause an error event at start-up, and 65 s reaches past both
  // passes, so recording at once and sending later would both show.
  ASSERT_EQ(game.run("wait 65000\n", resourcesWithoutGerman(game)), 0) << game.standardError();
  EXPECT_TRUE(game.traced("http").empty());
  std::vector<std::string> batches;
  // Both file name prefixes are gathered, so a batch written by this run would appear as an extra
  // name beside the seeded one.
  for (const auto& [name, bytes] : filesOf(game.documents()))
    if (name.rfind("analytics_", 0) == 0 || name.rfind("device_", 0) == 0) batches.push_back(name);
  EXPECT_EQ(batches, std::vector<std::string>{earlier});
  EXPECT_EQ(filesOf(game.documents())[earlier], earlierBatch);
}

// Two runs share one documents directory. The first lasts past the 60 s pass, where its device
// record is due, and must leave the file in place when the connection is refused.
TEST(AnalyticsDelivery, RefusedConnectionKeepsTheFileForALaterRun) {
  GameRun game;
  const std::string waiting = "device_" + std::to_string(kEpoch) + ".json";
  ASSERT_EQ(game.run("wait 61000\n"), 0) << game.standardError();  // nothing listens
  EXPECT_TRUE(fs::exists(game.documents(waiting)));

  CollectingServer server;
  // The epoch is an hour later, so the waiting file belongs to an earlier run and goes out with
  // the first pass at 30 s. The run ends at 31 s, before a second pass.
  ASSERT_EQ(game.run("wait 31000\n",
                     {"--analytics-url", server.url(), "--epoch", std::to_string(kEpoch + 3600)}),
            0)
      << game.standardError();
  // Stops the test before the first request is read from an empty list.
  ASSERT_FALSE(server.received().empty());
  EXPECT_EQ(recordTypes(server.received()[0].body), std::vector<std::string>{"device"});
  EXPECT_FALSE(fs::exists(game.documents(waiting)));
}

// One way for a server to misbehave. The delivered flag says whether the game should count the
// batch as sent and so delete its file.
struct BrokenServer {
  const char* name;
  test::FaultyServer::Fault fault;
  bool delivered;
  // A server that never answers would hold each wait for the harness's ten seconds; a second
  // is long enough to see that the request went out.
  std::vector<std::string> options;
};

class ABrokenServer : public ::testing::TestWithParam<BrokenServer> {};

TEST_P(ABrokenServer, CostsNeitherTheGameNorTheBatch) {
  const BrokenServer& c = GetParam();
  const std::string batch = "analytics_" + std::to_string(kEpoch - 500) + ".json";
  const auto records = nlohmann::json::parse(R"({"times":{"1_1":{"analytics_type":"event"}}})");
  test::FaultyServer server(c.fault);
  GameRun game;
  game.writeDocument(batch, records.dump());
  std::vector<std::string> options = {"--analytics-url", server.url()};
  // The case's own options come last, after the server's address.
  options.insert(options.end(), c.options.begin(), c.options.end());
  // A puzzle open when the first pass posts the batch, at 30 s, and still open after it.
  ASSERT_EQ(game.run("wait 2600\ntap 140 260\nwait 29000\ndump game.json\n", options), 0)
      << game.standardError();
  EXPECT_EQ(game.readJson(game.path("game.json"))["scene"], "scene.game");
  // The script ends at 31.6 s, so only the first pass falls within it. A single connection shows
  // that the failed post is not tried again during that pass.
  EXPECT_EQ(server.connections(), 1);
  EXPECT_TRUE(game.traced("error").empty());
  // A batch that was not delivered must still hold the same records, ready for a later run. They
  // are compared as parsed JSON, so formatting plays no part.
  if (c.delivered)
    EXPECT_FALSE(fs::exists(game.documents(batch)));
  else
    EXPECT_EQ(game.document(batch), records);
}

std::string serverName(const ::testing::TestParamInfo<BrokenServer>& server) {
  return server.param.name;
}

using Fault = test::FaultyServer::Fault;
// The two 50 MB cases differ in how the answer ends: a complete one counts as delivered however
// large it is, while one cut off half way leaves the batch in place.
INSTANTIATE_TEST_SUITE_P(
    AnalyticsDelivery, ABrokenServer,
    ::testing::Values(BrokenServer{"never_answers", Fault::Hang, false, {"--http-wait", "1000"}},
                      BrokenServer{"resets_the_connection", Fault::Reset, false, {}},
                      BrokenServer{
                          "resets_half_way_through_50_MB", Fault::HugeAnswerCutOff, false, {}},
                      BrokenServer{"answers_with_50_MB", Fault::HugeAnswer, true, {}}),
    serverName);

// The server answers with status 500. Any full answer ends the batch's life, unlike a refused
// connection, which keeps the file.
TEST(AnalyticsDelivery, AnErrorStatusCountsAsDeliveredAndDeletesTheFile) {
  CollectingServer server(500);
  GameRun game;
  const std::string old = "device_" + std::to_string(kEpoch - 100) + ".json";
  game.writeDocument(old, R"({"times":{}})");
  ASSERT_EQ(game.run("wait 31000\n", {"--analytics-url", server.url()}), 0) << game.standardError();
  EXPECT_EQ(server.received().size(), 1u);
  EXPECT_FALSE(fs::exists(game.documents(old)));
}

TEST(AnalyticsDelivery, ErrorEventIsPostedAtOnceAndAgainByALaterPass) {
  CollectingServer server;
  GameRun game;
  std::vector<std::string> options = resourcesWithoutGerman(game);
  options.insert(options.end(), {"--analytics-url", server.url()});
  // The first wait gives the start-up post time to go out; the second carries the run past the
  // passes at 30 s and 60 s.
  ASSERT_EQ(game.run("wait 100\nwait 61000\n", options), 0) << game.standardError();
  const auto posts = game.traced("http");
  // Only a lower bound, because the device record may be posted in the same run as well.
  ASSERT_GE(posts.size(), 2u);
  EXPECT_EQ(posts[0]["t"], 0) << "posted at once, at start-up";
  int errorPosts = 0;
  // The error record names the missing de.txt, which tells its posts from others. The comparison
  // adds 1 for each body that contains the name.
  for (const auto& r : server.received()) errorPosts += r.body.find("de.txt") != std::string::npos;
  // One post at start-up and one from a pass: the later pass must not send the record a third
  // time.
  EXPECT_EQ(errorPosts, 2);
}

TEST(AnalyticsDelivery, WebBuildSendsNoContentTypeAndTheDesktopVersionStoreBuildsJson) {
  // A null version means that the exact text is not fixed and only its form is checked.
  struct Case {
    std::vector<std::string> options;
    const char* contentType;
    const char* version;
  };
  const Case cases[] = {
      {{"--platform", "html5"}, "", "desktop"},
      {{"--platform", "android", "--store", "google"}, "application/json", nullptr},
  };
  for (const Case& c : cases) {
    CollectingServer server;
    GameRun game;
    std::vector<std::string> options = resourcesWithoutGerman(game);
    options.insert(options.end(), {"--analytics-url", server.url()});
    options.insert(options.end(), c.options.begin(), c.options.end());
    // The error event is posted at once, so 100 ms is enough. The first pass at 30 s is never
    // reached, which leaves exactly one request to inspect.
    ASSERT_EQ(game.run("wait 100\n", options), 0) << game.standardError();
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u) << c.options[1];
    // An empty expected value stands for a request without the header.
    EXPECT_EQ(received[0].header("Content-Type"), c.contentType) << c.options[1];
    const auto table = nlohmann::json::parse(received[0].body);
    const std::string version = table["times"].begin().value()["version"];
    if (c.version) {
      EXPECT_EQ(version, c.version);
    } else {
      // The store build's version is only required to contain an underscore, which the desktop
      // version text does not have.
      EXPECT_NE(version.find('_'), std::string::npos) << version;
    }
  }
}

}  // namespace
}  // namespace bb::e2e
