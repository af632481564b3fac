// The body of a POST, its trace line, and the answer when its body file cannot be read.
#include "http_post.h"

#include <nlohmann/json.hpp>

#include "files.h"
#include "trace.h"

namespace pf {

std::optional<std::string> postBody(const HttpRequest& request) {
  if (request.bodyFile.empty()) return request.body;
  return Files::readText(request.bodyFile);
}

void tracePost(Trace& trace, const HttpRequest& request, const std::string& body) {
  // Without a trace file the line would be built for nothing: a copy of every body posted.
  if (!trace.isOpen()) return;
  nlohmann::json headers = nlohmann::json::object();
  for (const auto& [name, value] : request.headers) headers[name] = value;
  trace.write("http",
              {{"method", "POST"}, {"url", request.url}, {"headers", headers}, {"body", body}});
}

HttpResponse unreadableBodyResponse(const HttpRequest& request) {
  HttpResponse response;
  response.isError = true;
  response.errorText = "cannot read the body file " + request.bodyFile;
  return response;
}

}  // namespace pf
