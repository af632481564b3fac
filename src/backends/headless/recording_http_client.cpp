// The headless HTTP client: requests wait for an answer from the test or the harness.
#include "recording_http_client.h"

#include "platform/http_post.h"

namespace pf {

void RecordingHttpClient::post(HttpRequest request,
                               std::function<void(const HttpResponse&)> onDone) {
  auto body = postBody(request);
  tracePost(trace_, request, body.value_or(""));
  // posted_ and slots_ grow together, so this index names the same request in both.
  size_t index = posted_.size();
  posted_.push_back({request, body.value_or("")});
  slots_.push_back({std::move(onDone), std::nullopt, false});
  // An unreadable body is answered here, but onDone still waits for the next deliverCompleted().
  if (!body) respond(index, unreadableBodyResponse(request));
}

bool RecordingHttpClient::respond(size_t index, HttpResponse response) {
  if (index >= slots_.size() || slots_[index].response) return false;
  slots_[index].response = std::move(response);
  answered_.push_back(index);
  return true;
}

int RecordingHttpClient::deliverCompleted() {
  int ran = 0;
  while (!answered_.empty()) {
    Slot& slot = slots_[answered_.front()];
    answered_.pop_front();
    slot.delivered = true;
    // Callback and response leave the slot before the call: onDone may post again, which can
    // reallocate slots_ and leave the reference dangling.
    auto onDone = std::move(slot.onDone);
    HttpResponse response = *slot.response;
    ++ran;
    if (onDone) onDone(response);
  }
  return ran;
}

int RecordingHttpClient::pending() const {
  int count = 0;
  // An answered request still counts until its completion is delivered.
  for (const auto& slot : slots_) count += slot.delivered ? 0 : 1;
  return count;
}

}  // namespace pf
