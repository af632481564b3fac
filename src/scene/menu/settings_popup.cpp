// The settings popup's rows and the sound switch.
#include "scene/menu/settings_popup.h"

#include <nlohmann/json.hpp>

#include "app.h"
#include "mod/settings_file.h"
#include "ui/screen_shape.h"
#include "ui/text.h"

namespace bb {

namespace {

// Landscape: the rows and the links close up, so that the panel can be shown larger.
constexpr float kPanelHeight = 640, kLandscapePanelHeight = 400;
// Places count from the panel's centre, so the left edge is minus half the width.
constexpr float kLabelLeft = -Popup::kPanelWidth / 2 + 20;
constexpr float kRowButtonX = 150, kRowButtonRaise = 4;

}  // namespace

// Both callers pass vars.audio, which is true while the sound is off, whatever its name suggests.
ButtonTones soundTones(bool muted) {
  if (muted)
    return {pf::Color::rgb255(108, 42, 10), pf::Color::rgb255(224, 86, 5),
            pf::Color::rgb255(241, 118, 60)};
  return {pf::Color::rgb255(70, 108, 10), pf::Color::rgb255(132, 158, 4),
          pf::Color::rgb255(149, 190, 59)};
}

SettingsPopup::SettingsPopup(App& app, pf::Group& view, nlohmann::json& settings,
                             const Actions& actions)
    : app_(app), settings_(settings) {
  const float panel = isLandscape(app.vars) ? kLandscapePanelHeight : kPanelHeight;
  // Rows hang from top and links stand on bottom, so the panel's height alone sets the gap between
  // them. At 640 the last separator is at -10 and the links at 274; at 400 they are at 110 and
  // 154.
  const float top = -panel / 2, bottom = panel / 2;
  popup_ = createPopup(app, view, {"popup_settings", panel, true});
  // Goes in before any row, as buttons() promises the close button first.
  buttons_.push_back(popup_->closeButton());
  popup_->closeButton()->setAction([this] { close(); });
  pf::Group& content = popup_->content();
  auto* heading = createText(app, content, app.str("HD_SETTINGS"),
                             {38, true, toColor(app.vars.color_txt1), 380});
  heading->setAnchor(0.5f, 0);
  heading->setY(top + 10);

  addSeparator(360, top + 70);
  // Separators are 80 units apart and each row sits midway: 70, 110, 150, and so on. A new row
  // needs 80 more, which the landscape panel has no room for above the links.
  sound_ = addRow("TXT_SOUND", "popup_settings_btn_sound", false, top + 110);
  sound_->setTones(soundTones(app.vars.audio));
  sound_->setAction([this] { toggleSound(); });
  addSeparator(360, top + 150);
  addRow("TXT_SETTINGS_PRIVACY", "popup_settings_btn_privacy", true, top + 190)
      ->setAction(actions.privacy);
  addSeparator(360, top + 230);
  addRow("TXT_SETTINGS_RESETGAME", "popup_settings_btn_resetgame", true, top + 270)
      ->setAction(actions.resetGame);
  addSeparator(380, top + 310);

  struct Link {
    const char* id;
    const char* icon;
    const char* mode;
  };
  const Link links[] = {{"popup_settings_btn_rate", "icon_rate.png", "rate"},
                        {"popup_settings_btn_facebook", "icon_facebook.png", "facebook"},
                        {"popup_settings_btn_instagram", "icon_instagram.png", "instagram"},
                        {"popup_settings_btn_twitter", "icon_twitter.png", "twitter"}};
  // Four links 80 apart, at -120, -40, 40 and 120, are centred on the panel; a fifth would need
  // another start.
  float x = -120;
  for (const Link& l : links) {
    Button* b = createButton(app, content, l.id, button_face::link, ButtonContent::icon(l.icon, 40),
                             {x, bottom - 46});
    // The lambda keeps its own copies of the callback and the mode, because it runs long after the
    // constructor's actions and links are out of reach.
    b->setAction([link = actions.link, mode = std::string(l.mode)] { link(mode); });
    buttons_.push_back(b);
    x += 80;
  }
  // The close button sits on the corner, above the rows.
  popup_->closeButton()->toFront();
}

// Adds the label and its button at one height and lists the button in buttons_. The caller sets
// the action on the button returned.
Button* SettingsPopup::addRow(const char* labelKey, const char* buttonId, bool arrow, float y) {
  pf::Group& content = popup_->content();
  auto* label = createText(app_, content, app_.str(labelKey),
                           {18, true, toColor(app_.vars.color_txt1), 400, pf::TextAlign::Left});
  label->setAnchor(0, 0.5f);
  label->setPosition(kLabelLeft, y);
  buttons_.push_back(createButton(app_, content, buttonId, button_face::row,
                                  arrow ? ButtonContent::label(">", 25) : ButtonContent::none(),
                                  {kRowButtonX, y - kRowButtonRaise}));
  return buttons_.back();
}

void SettingsPopup::addSeparator(float width, float y) {
  auto* bar = popup_->content().add<pf::RectObject>(width, 3);
  bar->setFill({0, 0, 0, 1});
  bar->setY(y);
}

void SettingsPopup::open() { openPopup(app_, *popup_, true); }

void SettingsPopup::close(long long overlayFadeMs) { closePopup(app_, *popup_, overlayFadeMs); }

void SettingsPopup::toggleSound() {
  Vars& v = app_.vars;
  v.audio = !v.audio;
  sound_->setTones(soundTones(v.audio));
  app_.pf.audio().setVolume(App::volumeFor(v.audio));
  // The tones and the volume have changed by now, so the switch still works when the settings are
  // not a JSON object; the choice is just not stored.
  if (!settings_.is_object()) return;
  // Must come before the save, which writes the whole settings object.
  setMuted(settings_, v.audio);
  saveSettings(app_.pf.store, settings_);
}

}  // namespace bb
