// The browser's settings popup: the sound switch, the privacy policy, the reset of all
// progress and the links out, each link behind the parental gate.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/popup.h"

namespace bb {

class App;

// The faces of the sound switch: green while the sound is on, orange while it is off.
ButtonTones soundTones(bool muted);

class SettingsPopup {
 public:
  // How long the overlay fades when the popup gives way to the gate's privacy link or to the
  // reset popup.
  static constexpr long long kHandOverFadeMs = 400;

  // What the rows and links that lead elsewhere do; link gets the link's mode ("rate",
  // "facebook", "instagram", "twitter").
  struct Actions {
    std::function<void()> privacy, resetGame;
    std::function<void(const std::string& mode)> link;
  };

  // settings is the scene's copy of settings.json, whose isMute the switch writes; it must
  // outlive the popup. The switch shows the state of vars.audio.
  SettingsPopup(App& app, pf::Group& view, nlohmann::json& settings, const Actions& actions);
  SettingsPopup(const SettingsPopup&) = delete;
  SettingsPopup& operator=(const SettingsPopup&) = delete;

  void open();
  // The content slides down in 200 ms; the overlay fades over overlayFadeMs.
  void close(long long overlayFadeMs = Popup::kSlideMs);
  // Sound on: volume 0.3, isMute false; sound off: volume 0, isMute true; saved at once.
  void toggleSound();

  Popup& popup() { return *popup_; }
  Button& soundButton() { return *sound_; }
  // Every live button of the popup, the close button first.
  const std::vector<Button*>& buttons() const { return buttons_; }

 private:
  Button* addRow(const char* labelKey, const char* buttonId, bool arrow, float y);
  void addSeparator(float width, float y);
  App& app_;
  nlohmann::json& settings_;
  Popup* popup_ = nullptr;
  Button* sound_ = nullptr;
  std::vector<Button*> buttons_;
};

}  // namespace bb
