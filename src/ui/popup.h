// The modal popup: a panel that slides up from below the screen over a dimming overlay.
#pragma once

#include <string>

#include "engine/shapes.h"

namespace bb {

class App;
class Button;

struct PopupSpec {
  std::string name;             // the popup's id, e.g. "popup_settings"
  float panelHeight = 0;        // 0: no panel, only the overlay and the content group
  bool hasCloseButton = false;  // "<name>_btn_close", centred on the panel's top-right corner
  float reachAbove = 0;         // how far the owner's content reaches above the panel's top
};

// A group centred on the screen. Its overlay covers the whole visible screen and swallows every
// touch and tap, so nothing behind reacts and a tap outside the panel closes nothing. The
// content group holds the panel and whatever the owner adds; open, its origin is the centre of
// the screen, closed it lies one screen height lower. Closed, the popup is hidden (opacity 0)
// and takes no touches at all. On a screen wider than tall, whose 800 units are short, the
// content is shown as large as the height allows, up to kMaxLandscapeScale.
class Popup : public pf::Group {
 public:
  static constexpr float kPanelWidth = 400;
  static constexpr long long kSlideMs = 200;
  static constexpr float kMaxLandscapeScale = 1.5f;

  Popup(pf::Stage& stage, const App& app, const PopupSpec& spec);

  const std::string& name() const { return id(); }
  float panelHeight() const { return panelHeight_; }
  pf::RectObject& overlay() { return *overlay_; }
  pf::Group& content() { return *content_; }
  pf::RectObject* panel() { return panel_; }
  Button* closeButton() { return closeButton_; }
  // The content group's place while closed: one screen height below the open place.
  float closedOffset() const { return closedOffset_; }
  bool isShown() const { return alpha() > 0; }

 private:
  float panelHeight_;
  float closedOffset_;
  pf::RectObject* overlay_ = nullptr;
  pf::Group* content_ = nullptr;
  pf::RectObject* panel_ = nullptr;
  Button* closeButton_ = nullptr;
};

// Builds the popup closed in view: hidden, the overlay at overlay_alpha (so the first opening
// dims at once), the content below the screen.
Popup* createPopup(const App& app, pf::Group& view, const PopupSpec& spec);

// Shows the popup at once (in front of everything else in its view when asked) and, over 200 ms
// at a constant rate, fades the overlay to overlay_alpha and slides the content to the centre.
// Nothing waits for the slide: the popup's buttons work at once.
void openPopup(App& app, Popup& popup, bool toFront);

// Shows the popup at once as openPopup leaves it once its slide has ended: a popup that was
// open on a screen built again for a new size.
void showPopupOpen(const App& app, Popup& popup, bool toFront);

// Fades the overlay to 0 (over overlayFadeMs) and slides the content down over 200 ms; the
// popup is hidden when the slide ends, whatever the overlay's opacity is then.
void closePopup(App& app, Popup& popup, long long overlayFadeMs = Popup::kSlideMs);

}  // namespace bb
