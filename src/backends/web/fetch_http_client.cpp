// HTTP POSTs with the browser's fetch: completions arrive on the page's one thread and wait for
// the loop's next step, as the desktop's do.
#include <emscripten/fetch.h>

#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include "backends/window_run.h"
#include "platform/http_post.h"
#include "platform/trace.h"
#include "web_wake.h"

namespace pf {

namespace {

using Callback = std::function<void(const HttpResponse&)>;

class FetchHttpClient;

// What one request's fetch points at, alive until it completes.
struct Transfer {
  FetchHttpClient* client = nullptr;
  uint64_t id = 0;
  std::string body;
  std::vector<std::string> headerTexts;
  std::vector<const char*> headers;  // name, value, ..., nullptr
};

class FetchHttpClient : public HttpClient {
 public:
  explicit FetchHttpClient(Trace& trace) : trace_(trace) {}

  // Requests still under way are forgotten: their completions find no client and do nothing.
  ~FetchHttpClient() override {
    for (auto& entry : transfers_) entry.second->client = nullptr;
    for (auto& entry : transfers_) orphans_.push_back(std::move(entry.second));
  }

  void post(HttpRequest request, Callback onDone) override {
    auto body = postBody(request);
    tracePost(trace_, request, body.value_or(""));
    const uint64_t id = nextId_++;
    callbacks_[id] = std::move(onDone);
    if (!body) {
      completed_.emplace_back(id, unreadableBodyResponse(request));
      web::wakeLoop();
      return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->client = this;
    transfer->id = id;
    transfer->body = std::move(*body);
    for (const auto& [name, value] : request.headers) {
      transfer->headerTexts.push_back(name);
      transfer->headerTexts.push_back(value);
    }
    for (const std::string& text : transfer->headerTexts) transfer->headers.push_back(text.c_str());
    transfer->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    // The answer is never read; without a body type the browser adds no Content-Type either.
    attr.attributes = 0;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(request.timeoutMs, 0L));
    attr.requestHeaders = transfer->headers.data();
    attr.requestData = transfer->body.data();
    attr.requestDataSize = transfer->body.size();
    attr.userData = transfer.get();
    attr.onsuccess = &FetchHttpClient::finished;
    attr.onerror = &FetchHttpClient::finished;
    transfers_[id] = std::move(transfer);
    emscripten_fetch(&attr, request.url.c_str());
  }

  int deliverCompleted() override {
    int ran = 0;
    // One at a time, so that a completion that throws leaves the later ones queued.
    while (!completed_.empty()) {
      auto [id, response] = std::move(completed_.front());
      completed_.pop_front();
      auto it = callbacks_.find(id);
      Callback onDone = std::move(it->second);
      callbacks_.erase(it);
      ++ran;
      if (onDone) onDone(response);
    }
    return ran;
  }

  int pending() const override { return static_cast<int>(callbacks_.size()); }

  // The page cannot block for a request; only the desktop's headless runs wait.
  void waitAll(long) override {}

 private:
  // Status 0 is a request that never reached the server (offline, refused, timed out, blocked
  // across origins); any status from the server counts as delivered.
  static void finished(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    HttpResponse response;
    response.status = fetch->status;
    response.isError = fetch->status == 0;
    if (response.isError) response.errorText = "network error";
    emscripten_fetch_close(fetch);
    if (FetchHttpClient* client = transfer->client) {
      client->completed_.emplace_back(transfer->id, std::move(response));
      client->transfers_.erase(transfer->id);
      web::wakeLoop();
    }
  }

  Trace& trace_;
  uint64_t nextId_ = 1;
  std::map<uint64_t, Callback> callbacks_;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::deque<std::pair<uint64_t, HttpResponse>> completed_;
  // Transfers of requests still under way when the client went; their fetches point at them.
  static inline std::vector<std::unique_ptr<Transfer>> orphans_;
};

}  // namespace

std::unique_ptr<HttpClient> makeNetworkHttpClient(Trace& trace) {
  return std::make_unique<FetchHttpClient>(trace);
}

}  // namespace pf
