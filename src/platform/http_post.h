// What the real and the recording HTTP client share: the body a POST sends and its trace line.
#pragma once

#include <optional>
#include <string>

#include "http_client.h"

namespace pf {

class Trace;

// The request's text, or the contents of its body file; nothing when that file cannot be read.
std::optional<std::string> postBody(const HttpRequest& request);
// Traces "http" {method: "POST", url, headers (an object), body}.
void tracePost(Trace& trace, const HttpRequest& request, const std::string& body);
// The completion of a request whose body file could not be read: it never reached the network.
HttpResponse unreadableBodyResponse(const HttpRequest& request);

}  // namespace pf
