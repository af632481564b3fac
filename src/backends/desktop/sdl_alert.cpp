// The desktop alert: SDL's message box, answered with the 1-based index of the button pressed.
#include <SDL.h>

#include "backends/backends.h"
#include "platform/alert_trace.h"

namespace pf {

namespace {

class SdlAlert : public Alert {
 public:
  explicit SdlAlert(Trace& trace) : trace_(trace) {}

  // SDL's box is modal and returns once a button is pressed; closing it without one, or a
  // desktop that cannot show it, gives no answer, as a dismissed alert on a phone.
  void show(const std::string& title, const std::string& message,
            const std::vector<std::string>& buttons,
            std::function<void(int index)> onButton) override {
    traceAlert(trace_, title, message, buttons);
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
      Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
      data.push_back({flags, static_cast<int>(i + 1), buttons[i].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 1) return;
    if (onButton) onButton(pressed);
  }

 private:
  Trace& trace_;
};

}  // namespace

std::unique_ptr<Alert> makeSdlAlert(Trace& trace) { return std::make_unique<SdlAlert>(trace); }

}  // namespace pf
