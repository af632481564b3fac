// A native alert: title, message, buttons; answers with the 1-based index pressed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pf {

class Alert {
 public:
  virtual ~Alert() = default;
  virtual void show(const std::string& title, const std::string& message,
                    const std::vector<std::string>& buttons,
                    std::function<void(int index)> onButton) = 0;
};

}  // namespace pf
