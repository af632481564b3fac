// The HTTP clients: libcurl against a real loopback server, and the recording client.
#include <SDL.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "backends/backends.h"
#include "backends/headless/recording_http_client.h"
#include "backends/sdl/sdl_event_loop.h"
#include "engine/clock.h"
#include "faulty_server.h"
#include "loopback_server.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "scratch_dir.h"
#include "test_platform.h"
#include "trace_lines.h"

using nlohmann::json;
using pf::HttpRequest;
using pf::HttpResponse;

namespace {

using test::LoopbackServer;

// The timeout and the body file keep their defaults; a test that needs others sets them on the
// result.
HttpRequest request(std::string url, std::string body = "",
                    std::vector<std::pair<std::string, std::string>> headers = {}) {
  HttpRequest r;
  r.url = std::move(url);
  r.body = std::move(body);
  r.headers = std::move(headers);
  return r;
}

// A ready answer to hand to the recording client; a network error goes with status 0, as no server
// has answered.
HttpResponse reply(bool isError, int status) {
  HttpResponse r;
  r.isError = isError;
  r.status = status;
  return r;
}

// A port on which nothing listens: bound once, then closed.
int closedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0 in the zeroed address, which lets the system pick a free one; getsockname
  // then tells which it was. As listen is never called, a connection to it is refused.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the directory exists and the trace can
  // be opened for every test alike.
  HttpClientTest() { trace.open(dir.file("trace.jsonl")); }

  std::vector<json> traceLines() const { return ::test::readTraceLines(dir.file("trace.jsonl")); }

  // Posts and waits for the one completion; fails the test when none arrives.
  HttpResponse postAndWait(pf::HttpClient& client, HttpRequest request) {
    // The completion writes to this local, so it has to run before the function returns: waitAll
    // only waits for the transfer, and deliverCompleted then runs the completion here.
    std::optional<HttpResponse> answer;
    client.post(std::move(request), [&](const HttpResponse& r) { answer = r; });
    client.waitAll(10000);
    EXPECT_EQ(client.deliverCompleted(), 1);
    EXPECT_TRUE(answer);
    return answer.value_or(HttpResponse{});
  }

  ::test::ScratchDir dir;
  pf::Clock clock;
  // Constructed with clock, which must therefore be declared above it.
  pf::Trace trace{clock};
};

}  // namespace

TEST_F(HttpClientTest, PostDeliversHeadersAndBodyAndCompletesOnTheCallingThread) {
  LoopbackServer server;
  auto client = pf::makeCurlHttpClient(trace);
  auto post = request(server.url("/v3/"), R"({"a":1})", {{"Content-Type", "application/json"}});
  std::optional<HttpResponse> answer;
  std::thread::id ranOn;
  client->post(post, [&](const HttpResponse& r) {
    answer = r;
    ranOn = std::this_thread::get_id();
  });
  EXPECT_EQ(client->pending(), 1);
  client->waitAll(10000);
  EXPECT_FALSE(answer) << "completions run only from deliverCompleted";
  // A request whose transfer has ended still counts as pending until its completion has run.
  EXPECT_EQ(client->pending(), 1);
  EXPECT_EQ(client->deliverCompleted(), 1);
  EXPECT_EQ(client->pending(), 0);

  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->isError);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(ranOn, std::this_thread::get_id());

  auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/v3/");
  EXPECT_EQ(received[0].body, R"({"a":1})");
  EXPECT_EQ(httplib::detail::get_header_value(received[0].headers, "Content-Type", 0, ""),
            std::string("application/json"));

  auto lines = traceLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["kind"], "http");
  EXPECT_EQ(lines[0]["method"], "POST");
  EXPECT_EQ(lines[0]["url"], server.url("/v3/"));
  EXPECT_EQ(lines[0]["headers"], json({{"Content-Type", "application/json"}}));
  EXPECT_EQ(lines[0]["body"], R"({"a":1})");
}

// Resident memory of this process in kilobytes.
long residentKb() {
  std::ifstream status("/proc/self/status");
  // A line reads "VmRSS:", blanks, then a number in kB; the 6 is the length of the label, and stol
  // skips the blanks. Where the file does not exist, the result is 0.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

TEST_F(HttpClientTest, FaultyServersEndInAnAnswerOrAnErrorWithoutHoldingMemory) {
  using Fault = test::FaultyServer::Fault;
  struct Case {
    const char* name;
    Fault fault;
    bool isError;
    int status;
  };
  // Only a complete answer carries a status. When the connection breaks half-way, the 200 that may
  // already have come must not be reported.
  const Case cases[] = {
      {"never answers", Fault::Hang, true, 0},
      {"resets the connection", Fault::Reset, true, 0},
      {"answers with 50 MB", Fault::HugeAnswer, false, 200},
      {"resets half-way through 50 MB", Fault::HugeAnswerCutOff, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FaultyServer server(c.fault);
    auto client = pf::makeCurlHttpClient(trace);
    auto post = request(server.url("/v3/"), R"({"times":{}})");
    // The server that never answers is ended by this timeout; the limit of 5 seconds below leaves
    // room for it and still fails if it does not work.
    post.timeoutMs = 2000;
    const auto started = std::chrono::steady_clock::now();
    const long before = residentKb();
    auto answer = postAndWait(*client, post);
    const long growthKb = residentKb() - before;
    EXPECT_EQ(answer.isError, c.isError) << answer.errorText;
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.errorText.empty(), !c.isError);
    // One connection means that a failed post is not tried again by the client.
    EXPECT_EQ(server.connections(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // The answers run to 50 MB, so growth below 10 MiB shows that the client does not keep the
    // body.
    EXPECT_LT(growthKb, 10 * 1024) << "memory grew by " << growthKb << " kB";
  }
}

TEST_F(HttpClientTest, ARequestWithoutHeadersSendsNoContentType) {
  LoopbackServer server;
  auto client = pf::makeCurlHttpClient(trace);
  auto answer = postAndWait(*client, request(server.url("/v3/"), "plain"));
  EXPECT_EQ(answer.status, 200);
  auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  // Left to itself, curl adds a form content type to a post, so the client has to hold that back
  // when the request names none.
  EXPECT_FALSE(received[0].headers.count("Content-Type"));
  EXPECT_EQ(received[0].body, "plain");
}

TEST_F(HttpClientTest, ErrorStatusIsAnAnswerNotANetworkError) {
  LoopbackServer server;
  auto client = pf::makeCurlHttpClient(trace);
  auto answer = postAndWait(*client, request(server.url("/fail"), "x"));
  // isError is kept for requests that got no answer at all; a caller has to look at the status to
  // tell a 500 from a 200.
  EXPECT_FALSE(answer.isError);
  EXPECT_EQ(answer.status, 500);
}

TEST_F(HttpClientTest, NetworkFailuresAreErrors) {
  LoopbackServer server;
  auto client = pf::makeCurlHttpClient(trace);

  auto refused =
      postAndWait(*client, request("http://127.0.0.1:" + std::to_string(closedPort()) + "/"));
  EXPECT_TRUE(refused.isError);
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(refused.errorText.empty());

  // The server holds back its answer on this path, so only the timeout of 200 ms can end the
  // request.
  auto slow = request(server.url("/slow"), "x");
  slow.timeoutMs = 200;
  auto started = std::chrono::steady_clock::now();
  auto timedOut = postAndWait(*client, slow);
  EXPECT_TRUE(timedOut.isError);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));

  // curl knows no such scheme, so no connection is made. The failure still arrives through
  // deliverCompleted like any other, which postAndWait checks.
  auto malformed = postAndWait(*client, request("no-such-scheme://x"));
  EXPECT_TRUE(malformed.isError);
}

TEST_F(HttpClientTest, BodyComesFromAFile) {
  LoopbackServer server;
  auto client = pf::makeCurlHttpClient(trace);
  auto post = request(server.url("/v3/"), "ignored");
  // When a body file is given, its contents replace the body set above, and the trace shows those
  // contents too.
  post.bodyFile = dir.write("analytics_1700000000.json", R"({"times":{}})");
  EXPECT_EQ(postAndWait(*client, post).status, 200);
  auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].body, R"({"times":{}})");
  EXPECT_EQ(traceLines().back()["body"], R"({"times":{}})");

  // The same request now names a file that does not exist: it must complete with an error, and the
  // server's count of requests must stay at one.
  post.bodyFile = dir.file("gone.json");
  EXPECT_TRUE(postAndWait(*client, post).isError);
  EXPECT_EQ(server.received().size(), 1u) << "nothing is sent without its body";
}

TEST_F(HttpClientTest, SeveralRequestsAreUnderWayAtOnce) {
  LoopbackServer server;
  auto client = pf::makeCurlHttpClient(trace);
  std::vector<int> statuses;
  // Posted first, so that a client working through its requests one at a time would keep the quick
  // ones waiting behind it.
  auto slow = request(server.url("/slow"), "x");
  slow.timeoutMs = 5000;
  client->post(slow, [&](const HttpResponse& r) { statuses.push_back(r.status); });
  for (int i = 0; i < 3; ++i) {
    client->post(request(server.url("/v3/"), std::to_string(i)),
                 [&](const HttpResponse& r) { statuses.push_back(r.status); });
  }
  // The quick ones finish while the slow one still waits for its answer.
  for (int tries = 0; tries < 500 && statuses.size() < 3; ++tries) {
    client->deliverCompleted();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200}));
  EXPECT_EQ(client->pending(), 1);
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsRequestsQuickly) {
  LoopbackServer server;
  bool ran = false;
  auto started = std::chrono::steady_clock::now();
  {
    auto client = pf::makeCurlHttpClient(trace);
    client->post(request(server.url("/slow"), "x"), [&](const HttpResponse&) { ran = true; });
    // Waits until the server has the request, so that the client is destroyed in the middle of a
    // transfer and not before it has begun.
    for (int tries = 0; tries < 500 && server.received().empty(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(server.received().size(), 1u);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  // The completion must not run during the destruction either: what it captured may be gone by
  // then in a real caller.
  EXPECT_FALSE(ran);
}

TEST_F(HttpClientTest, WaitAllGivesUpAfterItsTimeout) {
  LoopbackServer server;
  auto client = pf::makeCurlHttpClient(trace);
  client->post(request(server.url("/slow"), "x"), [](const HttpResponse&) {});
  auto started = std::chrono::steady_clock::now();
  client->waitAll(150);
  auto waited = std::chrono::steady_clock::now() - started;
  // Slightly below the 150 ms asked for, to allow for rounding in the timers.
  EXPECT_GE(waited, std::chrono::milliseconds(140));
  EXPECT_LT(waited, std::chrono::seconds(2));
  EXPECT_EQ(client->deliverCompleted(), 0);
  // Giving up the wait does not cancel the request, which is still under way.
  EXPECT_EQ(client->pending(), 1);
}

// The client uses its transfers' handles again, and curl its connections where the server keeps
// them: nothing of one post may reach the next, whichever server answers it.
TEST_F(HttpClientTest, PostsInARowEachSendOnlyTheirOwnHeadersAndBodyAndAreAnsweredOnce) {
  using Connections = LoopbackServer::Connections;
  // Whether a connection can be used again depends on the server, so one closes it after each
  // answer and the other keeps it open.
  LoopbackServer closing(200, Connections::ClosedAfterEachAnswer);
  LoopbackServer keeping(200, Connections::KeptAlive);
  auto client = pf::makeCurlHttpClient(trace);
  struct Round {
    LoopbackServer& server;
    const char* name;
  };
  // The closing server comes back at the end, so its posts also follow ones sent over kept
  // connections.
  const Round rounds[] = {{closing, "closing"}, {keeping, "keeping"}, {closing, "closing again"}};
  std::map<std::string, int> answered;
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.name);
    // The servers keep their requests from earlier rounds, and closing is used twice, so the
    // checks start from this count.
    const size_t before = round.server.received().size();
    for (int i = 0; i < 9; ++i) {
      // The round's name and the number make each body unique, and it is the key by which answers
      // and received requests are matched. It must hold no dot, since dots are the padding of the
      // long bodies.
      const std::string body = std::string(round.name) + " " + std::to_string(i);
      // Every third with headers, a long body now and then: each differs from the one before.
      auto post = i % 3 == 0 ? request(round.server.url("/v3/"), body,
                                       {{"Content-Type", "application/json"}, {"X-Post", body}})
                             : request(round.server.url("/v3/" + std::to_string(i)),
                                       i % 3 == 1 ? body + std::string(100000, '.') : body);
      client->post(post, [&answered, body](const HttpResponse& r) {
        // The weights keep the outcomes apart in one sum: 1 for a 200, 100 for a network error,
        // 1000 for another status. Only a single 200 leaves exactly 1; two would leave 2.
        answered[body] += r.isError ? 100 : r.status == 200 ? 1 : 1000;
      });
    }
    client->waitAll(10000);
    EXPECT_EQ(client->deliverCompleted(), 9);
    const auto received = round.server.received();
    ASSERT_EQ(received.size(), before + 9);
    std::set<std::string> seen;
    for (size_t k = before; k < received.size(); ++k) {
      const auto& r = received[k];
      // Cuts off the padding. Without a dot, find gives npos and substr takes the whole body.
      const std::string body = r.body.substr(0, r.body.find('.'));
      // Requests under way together may arrive in any order, so the number is read back from the
      // body: "closing again 4" gives 4, from which the expected path, length and headers follow.
      const int i = std::stoi(body.substr(body.rfind(' ') + 1));
      SCOPED_TRACE(body);
      EXPECT_TRUE(seen.insert(body).second) << "received twice";
      EXPECT_EQ(r.path, i % 3 == 0 ? "/v3/" : "/v3/" + std::to_string(i));
      EXPECT_EQ(r.body.size(), body.size() + (i % 3 == 1 ? 100000 : 0));
      // An absent header reads as an empty string here, so a header left over from the post before
      // would show.
      EXPECT_EQ(r.header("Content-Type"), i % 3 == 0 ? "application/json" : "");
      EXPECT_EQ(r.header("X-Post"), i % 3 == 0 ? body : "");
    }
  }
  // Three rounds of nine posts, each with a body of its own.
  EXPECT_EQ(answered.size(), 27u);
  for (const auto& [body, count] : answered) EXPECT_EQ(count, 1) << body << ": once, with 200";
}

// The window loop sleeps in SDL until something wakes it, and the client wakes it once for the
// completions that arrive before it runs them: none may be left waiting while it sleeps.
TEST_F(HttpClientTest, CompletionsWakeASleepingWindowLoopUntilEveryOneHasRun) {
  LoopbackServer server;
  pf::Options options;
  options.documentsDir = options.tempDir = options.resourcesDir = dir.path();
  auto platform = pf::makeTestPlatform(options);
  // Takes the place of the test platform's own client before anything is posted, so that real
  // transfers have to wake the loop.
  platform->services.http = pf::makeCurlHttpClient(platform->trace);
  pf::SdlEventLoop loop(*platform);
  // Without this a frame would still be due and the loop would not sleep, so the test would prove
  // nothing about waking; the assertion below makes sure of it.
  platform->stage.markDrawn();
  ASSERT_FALSE(loop.idleWaitMs()) << "nothing due: the loop sleeps until woken";

  constexpr int kPosts = 25;  // several runs of completions, four under way at a time
  int done = 0;
  for (int i = 0; i < kPosts; ++i) {
    platform->http().post(request(server.url("/v3/"), std::to_string(i)), [&](const HttpResponse&) {
      // The last completion is what ends the loop, so run returns by itself only if every one has
      // been delivered.
      if (++done == kPosts) platform->device().requestQuit();
    });
  }
  // A wake missed would leave the loop asleep for good: after a while this one ends it.
  std::mutex mutex;
  std::condition_variable ended;
  bool loopEnded = false, watchdogWoke = false;
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    // Returns as soon as loopEnded is set, so a passing test does not wait out the 10 seconds.
    if (ended.wait_for(lock, std::chrono::seconds(10), [&] { return loopEnded; })) return;
    watchdogWoke = true;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    // Any event will do to bring the loop out of its sleep, and it can then deliver what was
    // waiting.
    SDL_PushEvent(&event);
  });
  EXPECT_EQ(loop.run(), 0);
  {
    // Set under the mutex, so that the watchdog cannot miss the change between checking loopEnded
    // and going to sleep.
    std::lock_guard lock(mutex);
    loopEnded = true;
  }
  ended.notify_one();
  // Joined before watchdogWoke is read, which therefore needs no lock.
  watchdog.join();
  EXPECT_FALSE(watchdogWoke) << "the loop slept while completions waited";
  EXPECT_EQ(done, kPosts);
  EXPECT_EQ(server.received().size(), static_cast<size_t>(kPosts));
}

TEST_F(HttpClientTest, RecordingClientRunsCompletionsOnceAnswered) {
  pf::RecordingHttpClient client(trace);
  std::vector<std::string> order;
  client.post(
      request("https://collect.example/v3/", "first", {{"Content-Type", "application/json"}}),
      [&](const HttpResponse& r) { order.push_back("first " + std::to_string(r.status)); });
  client.post(request("https://collect.example/v3/", "second"),
              [&](const HttpResponse& r) { order.push_back(r.isError ? "second error" : "?"); });

  ASSERT_EQ(client.posted().size(), 2u);
  EXPECT_EQ(client.posted()[1].body, "second");
  EXPECT_EQ(client.pending(), 2);
  // Both requests are pending, but nothing has answered them yet, so there is nothing to deliver.
  EXPECT_EQ(client.deliverCompleted(), 0);

  // Requests are named by their place in posted(), from 0. The second is answered first, and the
  // completions run in the order of the answers, not of the posts.
  EXPECT_TRUE(client.respond(1, reply(true, 0)));
  EXPECT_TRUE(client.respond(0, reply(false, 204)));
  EXPECT_FALSE(client.respond(0, reply(false, 200))) << "answered already";
  EXPECT_FALSE(client.respond(2, reply(false, 200))) << "no such request";
  EXPECT_EQ(client.deliverCompleted(), 2);
  EXPECT_EQ(order, (std::vector<std::string>{"second error", "first 204"}));
  EXPECT_EQ(client.pending(), 0);
  EXPECT_EQ(client.deliverCompleted(), 0);

  auto lines = traceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["kind"], "http");
  EXPECT_EQ(lines[0]["headers"], json({{"Content-Type", "application/json"}}));
  // A request without headers is traced with an empty object, not with null.
  EXPECT_EQ(lines[1]["headers"], json::object());
  EXPECT_EQ(lines[1]["body"], "second");
}

TEST_F(HttpClientTest, RecordingClientFailsAnUnreadableBodyFileByItself) {
  pf::RecordingHttpClient client(trace);
  std::optional<HttpResponse> got;
  auto post = request("https://collect.example/v3/");
  post.bodyFile = dir.file("missing.json");
  client.post(post, [&](const HttpResponse& r) { got = r; });
  // respond is never called here: the client completes the request with an error itself, as its
  // body cannot be read.
  EXPECT_EQ(client.deliverCompleted(), 1);
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->isError);
}

TEST_F(HttpClientTest, AtMostFourRequestsAreUnderWayAndTheRestFollowInTheOrderPosted) {
  LoopbackServer server;
  auto client = pf::makeCurlHttpClient(trace);
  int completed = 0;
  for (int i = 1; i <= 6; ++i) {
    auto slow = request(server.url("/slow"), std::to_string(i));
    slow.timeoutMs = 700;  // the server never answers: each ends by its timeout
    // An error adds 1 and an answer 100, so the total is 6 only if all six requests ended in an
    // error.
    client->post(slow, [&](const HttpResponse& r) { completed += r.isError ? 1 : 100; });
  }
  // Sorted, because requests under way together may reach the server in any order.
  auto bodies = [&] {
    std::vector<std::string> seen;
    for (const auto& r : server.received()) seen.push_back(r.body);
    std::sort(seen.begin(), seen.end());
    return seen;
  };
  // Waits up to a second for the first four. The 200 ms after that give a fifth the time to show
  // up if the limit did not hold, while the four still occupy their places.
  for (int i = 0; i < 200 && server.received().size() < 4; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(bodies(), (std::vector<std::string>{"1", "2", "3", "4"}));
  // Takes about two timeouts of 700 ms, since the last two requests start only when earlier ones
  // have ended.
  client->waitAll(10000);
  EXPECT_EQ(client->deliverCompleted(), 6);
  EXPECT_EQ(completed, 6) << "every one timed out";
  EXPECT_EQ(bodies(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(traceLines().size(), 6u) << "each traced when posted";
}

// Without a trace, a body file is read when its request's turn comes, not when it is posted:
// what a file holds then is sent, and a file gone by then fails that request alone.
TEST_F(HttpClientTest, BodyFilesAreReadWhenTheirRequestsStart) {
  LoopbackServer server;
  // Never opened, so posting has no line to write that would need the body.
  pf::Trace untraced{clock};
  auto client = pf::makeCurlHttpClient(untraced);
  int failed = 0;
  for (int i = 1; i <= 6; ++i) {
    auto slow = request(server.url("/slow"));
    slow.bodyFile = dir.write("batch" + std::to_string(i) + ".json", "posted " + std::to_string(i));
    slow.timeoutMs = 700;  // the server never answers: each ends by its timeout
    client->post(slow, [&](const HttpResponse& r) { failed += r.isError; });
  }
  for (int i = 0; i < 200 && server.received().size() < 4; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(server.received().size(), 4u);
  // Four requests are under way and the last two still wait for a place, so their files have not
  // been read. One is changed now and the other removed.
  dir.write("batch5.json", "rewritten 5");
  std::filesystem::remove(dir.file("batch6.json"));
  client->waitAll(10000);
  EXPECT_EQ(client->deliverCompleted(), 6);
  // Five end by their timeout and the sixth by its missing file, which is why the server saw only
  // five bodies.
  EXPECT_EQ(failed, 6);
  std::vector<std::string> bodies;
  for (const auto& r : server.received()) bodies.push_back(r.body);
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{"posted 1", "posted 2", "posted 3", "posted 4",
                                              "rewritten 5"}));
}
