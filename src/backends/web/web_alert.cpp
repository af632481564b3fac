// The web's alert: a dialog that the page draws (the browser has no native one with buttons of
// our own), answered with the 1-based index of the button chosen.
#include "web_alert.h"

#include <emscripten.h>

#include <map>
#include <nlohmann/json.hpp>

#include "platform/alert_trace.h"
#include "web_wake.h"

namespace pf {

namespace {

EM_JS(void, pageShowAlert, (int id, const char* json),
      { Module.brimblePage.showAlert(id, JSON.parse(UTF8ToString(json))); });

class WebAlert : public Alert {
 public:
  explicit WebAlert(Trace& trace) : trace_(trace) { current_ = this; }
  ~WebAlert() override {
    if (current_ == this) current_ = nullptr;
  }

  void show(const std::string& title, const std::string& message,
            const std::vector<std::string>& buttons,
            std::function<void(int index)> onButton) override {
    traceAlert(trace_, title, message, buttons);
    const int id = nextId_++;
    waiting_[id] = std::move(onButton);
    const nlohmann::json dialog = {{"title", title}, {"message", message}, {"buttons", buttons}};
    pageShowAlert(id,
                  dialog.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  }

  // index 0: the dialog was dismissed without a button, as a dismissed alert on a phone.
  void answer(int id, int index) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return;
    std::function<void(int)> onButton = std::move(it->second);
    waiting_.erase(it);
    if (index >= 1 && onButton) answered_.push_back([onButton, index] { onButton(index); });
    web::wakeLoop();
  }

  // Answers run inside the loop, guarded like every other handler.
  static std::vector<std::function<void()>> takeAnswers() {
    return current_ ? std::exchange(current_->answered_, {}) : std::vector<std::function<void()>>{};
  }

  static WebAlert* current() { return current_; }

 private:
  static inline WebAlert* current_ = nullptr;
  Trace& trace_;
  int nextId_ = 1;
  std::map<int, std::function<void(int)>> waiting_;
  std::vector<std::function<void()>> answered_;
};

}  // namespace

std::unique_ptr<Alert> makeWebAlert(Trace& trace) { return std::make_unique<WebAlert>(trace); }

std::vector<std::function<void()>> takeAlertAnswers() { return WebAlert::takeAnswers(); }

}  // namespace pf

// Called by the page when its dialog closes.
extern "C" EMSCRIPTEN_KEEPALIVE void brimble_alert_answer(int id, int index) {
  if (auto* alert = pf::WebAlert::current()) alert->answer(id, index);
}
