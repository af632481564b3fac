// A delivery pass over a backlog of due batch files (1,000 by default) against a loopback
// server in another process: the pass's CPU until every file is delivered, and the most threads
// it ran at once. The server process also watches the threads, so neither adds to the figures.
// By default the server closes every connection after its answer, the worst case: each post
// connects anew; --keep-alive lets connections serve one post after another.
//   build/bench/delivery_figures [--files N] [--runs N] [--keep-alive]
#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app.h"
#include "backends/backends.h"
#include "platform/platform.h"
#include "proc_stats.h"
#include "test_paths.h"
#include "test_platform.h"

namespace {

namespace fs = std::filesystem;

double cpuSecondsOfSelf() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The server side: answers every POST with 200, closing the connection after it unless
// keepAlive, and keeps the highest thread count of the measured process. Commands on `in`: 'r'
// resets the peak, 'p' writes the peak and the posts received since the reset to `out`, 'q' ends.
[[noreturn]] void serve(pid_t measured, bool keepAlive, int in, int out) {
  httplib::Server server;
  std::atomic<int> received{0};
  // Kept alive, a connection lasts the whole pass (httplib ends one after 5 answers otherwise).
  server.set_keep_alive_max_count(keepAlive ? 1000000 : 1);
  // As web servers do on kept-alive connections: without it an answer written in two pieces
  // waits for the client's delayed acknowledgement, 40 ms a post.
  if (keepAlive) server.set_tcp_nodelay(true);
  server.Post(R"(/.*)", [&](const httplib::Request&, httplib::Response& response) {
    ++received;
    response.set_content("ok", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listening([&] { server.listen_after_bind(); });
  std::atomic<long> peak{0};
  std::atomic<bool> running{true};
  std::thread watching([&] {
    while (running) {
      const long threads = bench::threadCount(measured);
      if (threads > peak) peak = threads;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  });
  (void)!write(out, &port, sizeof port);
  for (char command = 0; read(in, &command, 1) == 1 && command != 'q';) {
    if (command == 'r') {
      peak = 0;
      received = 0;
    } else if (command == 'p') {
      const long answer[2] = {peak.load(), received.load()};
      (void)!write(out, answer, sizeof answer);
    }
  }
  running = false;
  watching.join();
  server.stop();
  listening.join();
  _exit(0);
}

// A name that the system's resolver maps to loopback, as the real endpoint's name needs
// resolving: this machine's own name where it is a loopback address, else the address itself.
// ("localhost" would not do: curl answers that one without resolving.)
std::string loopbackHostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "127.0.0.1";
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &found) != 0) return "127.0.0.1";
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  const bool loopback = (ntohl(address->sin_addr.s_addr) >> 24) == 127;
  freeaddrinfo(found);
  return loopback ? name : "127.0.0.1";
}

struct Pass {
  double cpuSeconds, wallSeconds;
  long peakThreads, received, left;
};

// One pass over `files` due batch files of ten records each, in a fresh documents folder.
Pass deliver(const std::string& url, int files, int toServer, int fromServer) {
  const fs::path docs =
      fs::temp_directory_path() / ("brimble_delivery_" + std::to_string(getpid()));
  fs::remove_all(docs);
  fs::create_directories(docs);
  nlohmann::json table = {{"times", nlohmann::json::object()}};
  for (int r = 0; r < 10; ++r)
    table["times"]["1700000000_" + std::to_string(r)] = {
        {"analytics_type", "event"}, {"key", "level_done"}, {"value", "puzzle%20127"}};
  for (int i = 0; i < files; ++i)
    std::ofstream(docs / ("analytics_" + std::to_string(1000000000 + i) + ".json")) << table.dump();

  pf::Options o;
  o.resourcesDir = ::test::sourceDir() + "/resources";
  o.documentsDir = o.tempDir = docs.string();
  auto platform = pf::makeTestPlatform(o);
  platform->services.http = pf::makeCurlHttpClient(platform->trace);
  auto app = std::make_unique<bb::App>(*platform, bb::makeConfig(url));
  // What start-up sets: the batches of earlier seconds are due.
  app->vars.analyticsDateToUse = static_cast<long long>(platform->clock.epochSeconds());

  (void)!write(toServer, "r", 1);
  const double cpuBefore = cpuSecondsOfSelf();
  const auto started = std::chrono::steady_clock::now();
  app->analytics.postEvents();
  while (platform->http().pending() > 0) {
    platform->http().waitAll(60000);
    platform->http().deliverCompleted();
  }
  Pass pass{};
  pass.cpuSeconds = cpuSecondsOfSelf() - cpuBefore;
  pass.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  (void)!write(toServer, "p", 1);
  long answer[2] = {0, 0};
  (void)!read(fromServer, answer, sizeof answer);
  pass.peakThreads = answer[0];
  pass.received = answer[1];
  app.reset();
  platform.reset();
  pass.left = std::distance(fs::directory_iterator(docs), fs::directory_iterator{});
  fs::remove_all(docs);
  return pass;
}

}  // namespace

int main(int argc, char** argv) {
  int files = 1000, runs = 5;
  bool keepAlive = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--keep-alive") keepAlive = true;
    if (a == "--files" && i + 1 < argc) files = std::atoi(argv[++i]);
    if (a == "--runs" && i + 1 < argc) runs = std::atoi(argv[++i]);
  }
  int toServer[2], fromServer[2];
  if (pipe(toServer) != 0 || pipe(fromServer) != 0) return 1;
  const pid_t measured = getpid();
  const pid_t server = fork();
  if (server == 0) {
    // The parent's ends closed: its exit, however it comes, ends the server too.
    close(toServer[1]);
    close(fromServer[0]);
    serve(measured, keepAlive, toServer[0], fromServer[1]);
  }
  close(toServer[0]);
  close(fromServer[1]);
  int port = 0;
  if (read(fromServer[0], &port, sizeof port) != sizeof port) return 1;
  const std::string url = "http://" + loopbackHostName() + ":" + std::to_string(port);
  std::printf("posting to %s, %s\n", url.c_str(),
              keepAlive ? "connections kept alive" : "each connection closed after its answer");

  std::vector<double> cpu, wall;
  std::vector<long> threads;
  for (int r = 0; r < runs; ++r) {
    const Pass pass = deliver(url, files, toServer[1], fromServer[0]);
    // A file whose post failed stays for a later pass: part of what the pass cost.
    if (pass.received != files || pass.left != 0)
      std::printf("run %d: %ld of %d files arrived, %ld left on disk\n", r + 1, pass.received,
                  files, pass.left);
    cpu.push_back(pass.cpuSeconds);
    wall.push_back(pass.wallSeconds);
    threads.push_back(pass.peakThreads);
  }
  (void)!write(toServer[1], "q", 1);
  waitpid(server, nullptr, 0);
  std::printf(
      "delivery pass over %d due files, medians of %d runs: %.3f s of CPU, %.2f s, at "
      "most %ld threads\n",
      files, runs, bench::median(cpu), bench::median(wall), bench::median(threads));
  return 0;
}
