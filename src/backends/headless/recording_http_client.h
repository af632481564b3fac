// The headless HTTP client: records every POST; a test answers it, the next delivery runs it.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace pf {

class Trace;

class RecordingHttpClient : public HttpClient {
 public:
  struct Posted {
    HttpRequest request;
    std::string body;  // what was sent: the text or the body file's contents
  };

  explicit RecordingHttpClient(Trace& trace) : trace_(trace) {}
  void post(HttpRequest request, std::function<void(const HttpResponse&)> onDone) override;
  // Runs the answered requests' completions in the order they were answered.
  int deliverCompleted() override;
  int pending() const override;
  // Nothing completes by itself, so there is nothing to wait for.
  void waitAll(long) override {}

  // Every request posted so far, in order.
  const std::vector<Posted>& posted() const { return posted_; }
  // Answers request index (0-based); false when there is no such request or it has its answer.
  bool respond(size_t index, HttpResponse response);

 private:
  struct Slot {
    std::function<void(const HttpResponse&)> onDone;
    std::optional<HttpResponse> response;
    bool delivered = false;
  };
  Trace& trace_;
  std::vector<Posted> posted_;
  std::vector<Slot> slots_;
  std::deque<size_t> answered_;
};

}  // namespace pf
