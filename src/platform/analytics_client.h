// The hosted analytics service: initialise, log named events with text parameters.
#pragma once

#include <map>
#include <string>

namespace pf {

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual void init() = 0;
  virtual void logEvent(const std::string& name,
                        const std::map<std::string, std::string>& params) = 0;
};

}  // namespace pf
