// A real HTTP server on loopback for tests: records every POST it receives and answers it with
// the status it was given ("/fail" always 500; "/slow" only when the server stops). It keeps
// connections alive for a few answers, or closes each after its answer.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class LoopbackServer {
 public:
  struct Received {
    std::string method, path, body;
    httplib::Headers headers;
    std::string header(const std::string& name) const {
      auto it = headers.find(name);
      return it == headers.end() ? std::string() : it->second;
    }
  };

  enum class Connections { KeptAlive, ClosedAfterEachAnswer };

  explicit LoopbackServer(int status = 200, Connections connections = Connections::KeptAlive) {
    if (connections == Connections::ClosedAfterEachAnswer) server_.set_keep_alive_max_count(1);
    server_.Post(
        R"(/.*)", [this, status](const httplib::Request& request, httplib::Response& response) {
          std::unique_lock lock(mutex_);
          received_.push_back({request.method, request.path, request.body, request.headers});
          if (request.path == "/slow") released_.wait(lock, [this] { return release_; });
          response.status = request.path == "/fail" ? 500 : status;
          response.set_content("answer to " + request.path, "text/plain");
        });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string url(const std::string& path = {}) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<Received> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::vector<Received> received_;
};

}  // namespace test
