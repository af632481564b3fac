// A server on loopback that fails every connection in one way: it takes the connection and
// never answers, resets it, or answers with 50 MB (whole, or cut off by a reset half-way).
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace test {

class FaultyServer {
 public:
  enum class Fault { Hang, Reset, HugeAnswer, HugeAnswerCutOff };
  static constexpr size_t kHugeBytes = 50u << 20;

  explicit FaultyServer(Fault fault) : fault_(fault) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot listen on loopback");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~FaultyServer() {
    stopping_ = true;
    thread_.join();
    for (int fd : held_) close(fd);
    close(listener_);
  }
  FaultyServer(const FaultyServer&) = delete;
  FaultyServer& operator=(const FaultyServer&) = delete;

  std::string url(const std::string& path = {}) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Connections taken so far.
  int connections() const { return connections_; }

 private:
  void serve() {
    while (!stopping_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (poll(&waiting, 1, 20) <= 0) continue;
      const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      ++connections_;
      // A send that the client stops reading gives up now and then to see whether to stop.
      const timeval patience{0, 100000};
      setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
      switch (fault_) {
        case Fault::Hang:
          held_.push_back(connection);  // open, unread and unanswered until the server ends
          continue;
        case Fault::Reset:
          break;
        case Fault::HugeAnswer:
          readRequestHead(connection);
          if (answer(connection, kHugeBytes)) {
            close(connection);
            continue;
          }
          break;
        case Fault::HugeAnswerCutOff:
          readRequestHead(connection);
          answer(connection, kHugeBytes / 2);
          break;
      }
      // Closing with a zero linger time resets the connection instead of ending it.
      const linger abort{1, 0};
      setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      close(connection);
    }
  }

  // Reads up to the blank line that ends the request's head.
  void readRequestHead(int connection) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && !stopping_) {
      pollfd readable{connection, POLLIN, 0};
      if (poll(&readable, 1, 20) <= 0) continue;
      const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      head.append(buffer, static_cast<size_t>(n));
    }
  }

  // A 200 answer that announces kHugeBytes of body and sends the first bytes of them; gives
  // whether all of them went.
  bool answer(int connection, size_t bytes) {
    const std::string head =
        "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
        "Content-Length: " +
        std::to_string(kHugeBytes) + "\r\n\r\n";
    if (!sendAll(connection, head.data(), head.size())) return false;
    const std::vector<char> chunk(64u << 10, 'x');
    for (size_t sent = 0; sent < bytes; sent += chunk.size())
      if (!sendAll(connection, chunk.data(), std::min(chunk.size(), bytes - sent))) return false;
    return true;
  }

  bool sendAll(int connection, const char* data, size_t size) {
    while (size > 0 && !stopping_) {
      const ssize_t n = send(connection, data, size, MSG_NOSIGNAL);
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
      if (n <= 0) return false;
      data += n;
      size -= static_cast<size_t>(n);
    }
    return size == 0;
  }

  const Fault fault_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::vector<int> held_;  // server thread only, until it has been joined
  std::thread thread_;
};

}  // namespace test
