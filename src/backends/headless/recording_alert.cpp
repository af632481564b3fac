// The headless alert: shown alerts wait for press(), from the harness's "alert K" or a test.
#include "recording_alert.h"

#include "platform/alert_trace.h"

namespace pf {

void RecordingAlert::show(const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons,
                          std::function<void(int index)> onButton) {
  traceAlert(trace_, title, message, buttons);
  open_ = Open{title, message, buttons, std::move(onButton)};
}

const std::string& RecordingAlert::title() const {
  static const std::string none;
  return open_ ? open_->title : none;
}

const std::vector<std::string>& RecordingAlert::buttons() const {
  static const std::vector<std::string> none;
  return open_ ? open_->buttons : none;
}

bool RecordingAlert::press(int index) {
  if (!open_ || index < 1 || index > static_cast<int>(open_->buttons.size())) return false;
  // Closed before the answer runs, so that the answer may open the next alert.
  auto onButton = std::move(open_->onButton);
  open_.reset();
  if (onButton) onButton(index);
  return true;
}

}  // namespace pf
