// HTTP POSTs on a worker thread; completions come back on the event thread.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pf {

struct HttpRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;      // used when bodyFile is empty
  std::string bodyFile;  // a file whose contents are the body
  long timeoutMs = 30000;
};

// The answer's body is never read, so no client keeps it: a huge answer costs no memory.
struct HttpResponse {
  bool isError = false;  // a network error: no answer from the server
  int status = 0;
  std::string errorText;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts the request; onDone runs later on the event thread, from deliverCompleted.
  virtual void post(HttpRequest request, std::function<void(const HttpResponse&)> onDone) = 0;
  // Runs the completions that have arrived; gives how many ran.
  virtual int deliverCompleted() = 0;
  // Requests started and not yet delivered.
  virtual int pending() const = 0;
  // Blocks until every started request has completed or timeoutMs passed (harness only).
  virtual void waitAll(long timeoutMs) = 0;
};

}  // namespace pf
