// The headless alert: remembers the open alert until the harness or a test presses a button.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/alert.h"

namespace pf {

class Trace;

class RecordingAlert : public Alert {
 public:
  explicit RecordingAlert(Trace& trace) : trace_(trace) {}
  void show(const std::string& title, const std::string& message,
            const std::vector<std::string>& buttons,
            std::function<void(int index)> onButton) override;

  bool isOpen() const { return open_.has_value(); }
  const std::string& title() const;
  const std::vector<std::string>& buttons() const;
  // Presses button index (1-based) of the open alert; false when none is open or no such button.
  bool press(int index);

 private:
  struct Open {
    std::string title, message;
    std::vector<std::string> buttons;
    std::function<void(int)> onButton;
  };
  Trace& trace_;
  std::optional<Open> open_;
};

}  // namespace pf
