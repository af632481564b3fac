// HTTP POSTs with libcurl on one worker thread, a few at a time; completions wait for the event
// thread and wake it.
#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "backends/backends.h"
#include "backends/sdl/sdl_wake.h"
#include "platform/http_post.h"
#include "platform/trace.h"

namespace pf {

namespace {

using Callback = std::function<void(const HttpResponse&)>;

// Transfers under way at once; the rest wait their turn in the order they were posted. A
// backlog of a thousand costs a thousand connections and resolver threads otherwise.
constexpr size_t kMaxInFlight = 4;
// How long curl may wait for its sockets while transfers are under way: curl's own timers cut it
// shorter where they need to.
constexpr int kPollMs = 1000;

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;

// One transfer in progress on the worker thread, owning everything its easy handle points at.
struct Transfer {
  uint64_t id = 0;
  std::string body;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  EasyHandle easy;

  ~Transfer() {
    easy.reset();
    curl_slist_free_all(headers);
  }
};

// The answer's body goes nowhere as it arrives.
size_t discardReceived(char*, size_t size, size_t count, void*) { return size * count; }

bool hasHeader(const HttpRequest& request, const std::string& name) {
  for (const auto& header : request.headers) {
    if (curl_strequal(header.first.c_str(), name.c_str())) return true;
  }
  return false;
}

class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(Trace& trace) : trace_(trace) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
  }

  // Requests still under way are dropped at once; their completions never run.
  ~CurlHttpClient() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_.notify_one();
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
  }

  // A body file is read by the worker when its request's turn comes, so that a backlog of
  // a thousand files costs the event thread no reads and holds no more than the bodies under
  // way. A trace line holds the body, so with a trace the file is read here, as it is traced.
  void post(HttpRequest request, Callback onDone) override {
    std::optional<std::string> body;
    const bool readNow = request.bodyFile.empty() || trace_.isOpen();
    if (readNow) {
      body = postBody(request);
      static const std::string kNoBody;
      tracePost(trace_, request, body ? *body : kNoBody);
    }
    uint64_t id = nextId_++;
    callbacks_[id] = std::move(onDone);
    std::lock_guard lock(mutex_);
    if (readNow && !body) {
      completed_.emplace_back(id, unreadableBodyResponse(request));
      sdl::wakeEventLoop();
      return;
    }
    // The worker takes the whole queue at once: the post that found it empty has woken it
    // already for the ones behind (a pass posts a thousand in a row).
    const bool workerTold = !queued_.empty();
    queued_.push_back({id, std::move(request), std::move(body)});
    ++inFlight_;
    if (workerTold) return;
    work_.notify_one();
    curl_multi_wakeup(multi_);
  }

  int deliverCompleted() override {
    int ran = 0;
    // One at a time, so that a completion that throws leaves the later ones queued.
    while (true) {
      std::pair<uint64_t, HttpResponse> done;
      {
        std::lock_guard lock(mutex_);
        if (completed_.empty()) break;
        done = std::move(completed_.front());
        completed_.pop_front();
      }
      auto it = callbacks_.find(done.first);
      Callback onDone = std::move(it->second);
      callbacks_.erase(it);
      ++ran;
      if (onDone) onDone(done.second);
    }
    return ran;
  }

  int pending() const override { return static_cast<int>(callbacks_.size()); }

  void waitAll(long timeoutMs) override {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                      [this] { return inFlight_ == 0; });
  }

 private:
  struct Job {
    uint64_t id;
    HttpRequest request;
    std::optional<std::string> body;  // none: read from the request's file when it starts
  };

  void run() {
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    std::deque<Job> waiting;
    // Easy handles of finished transfers, reset and used again rather than made anew each time.
    std::vector<EasyHandle> spare;
    while (true) {
      {
        std::unique_lock lock(mutex_);
        // With nothing under way the worker sleeps until a request or the end comes.
        work_.wait(lock, [&] {
          return stopping_ || !queued_.empty() || !active.empty() || !waiting.empty();
        });
        if (stopping_) break;
        for (auto& job : queued_) waiting.push_back(std::move(job));
        queued_.clear();
      }
      while (active.size() < kMaxInFlight && !waiting.empty()) {
        Job& job = waiting.front();
        if (!job.body) job.body = postBody(job.request);
        if (job.body)
          start(job, active, spare);
        else
          complete(job.id, unreadableBodyResponse(job.request));
        waiting.pop_front();
      }
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        finish(message->easy_handle, message->data.result, active, spare);
      }
      // A finished transfer makes room for the next waiting one at once.
      if (!active.empty() && (active.size() == kMaxInFlight || waiting.empty()))
        curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
    for (auto& entry : active) curl_multi_remove_handle(multi_, entry.first);
  }

  void start(Job& job, std::map<CURL*, std::unique_ptr<Transfer>>& active,
             std::vector<EasyHandle>& spare) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = job.id;
    transfer->body = std::move(*job.body);
    for (const auto& [name, value] : job.request.headers) {
      // "Name;" is curl's way to send a header with an empty value.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    // curl would add a form content type of its own; a request without one sends none.
    if (!hasHeader(job.request, "Content-Type")) {
      transfer->headers = curl_slist_append(transfer->headers, "Content-Type:");
    }
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    if (spare.empty()) {
      transfer->easy.reset(curl_easy_init());
    } else {
      transfer->easy = std::move(spare.back());
      spare.pop_back();
    }
    CURL* easy = transfer->easy.get();
    curl_easy_setopt(easy, CURLOPT_URL, job.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(transfer->body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.request.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discardReceived);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_multi_add_handle(multi_, easy);
    active[easy] = std::move(transfer);
  }

  void finish(CURL* easy, CURLcode result, std::map<CURL*, std::unique_ptr<Transfer>>& active,
              std::vector<EasyHandle>& spare) {
    auto it = active.find(easy);
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    active.erase(it);
    curl_multi_remove_handle(multi_, easy);

    HttpResponse response;
    if (result != CURLE_OK) {
      response.isError = true;
      response.errorText =
          transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(result);
    } else {
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      response.status = static_cast<int>(status);
    }
    // Reset at once: its options point into this transfer, which ends here.
    curl_easy_reset(easy);
    spare.push_back(std::move(transfer->easy));
    complete(transfer->id, std::move(response));
  }

  void complete(uint64_t id, HttpResponse response) {
    bool eventThreadTold = false;
    {
      std::lock_guard lock(mutex_);
      // The event thread runs every completion there is once woken: one wake is enough for
      // all that arrive before it takes the first.
      eventThreadTold = !completed_.empty();
      completed_.emplace_back(id, std::move(response));
      // Only waitAll waits on it, and only for the last.
      if (--inFlight_ == 0) changed_.notify_all();
    }
    if (!eventThreadTold) sdl::wakeEventLoop();
  }

  Trace& trace_;
  // Event thread only.
  uint64_t nextId_ = 1;
  std::map<uint64_t, Callback> callbacks_;
  // Shared with the worker, under mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;  // the last transfer under way finished
  std::condition_variable work_;     // a request was posted, or the client is going
  std::deque<Job> queued_;
  std::deque<std::pair<uint64_t, HttpResponse>> completed_;
  int inFlight_ = 0;
  bool stopping_ = false;
  CURLM* multi_ = nullptr;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpClient> makeCurlHttpClient(Trace& trace) {
  return std::make_unique<CurlHttpClient>(trace);
}

}  // namespace pf
