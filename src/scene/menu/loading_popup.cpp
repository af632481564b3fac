// The loading popup's cover and heading.
#include "scene/menu/loading_popup.h"

#include "app.h"
#include "ui/popup.h"
#include "ui/text.h"

namespace bb {

namespace {
// Builds the status popup and switches it by alpha alone, so it appears and goes within the call.
constexpr float kCoverAlpha = 0.8f;
}  // namespace

Popup* createLoadingPopup(const App& app, pf::Group& view) {
  Popup* p = createPopup(app, view, {"popup_status", 0, false});
  p->overlay().setAlpha(kCoverAlpha);
  p->content().setY(0);
  auto* heading =
      createText(app, p->content(), app.str("TXT_LOADING"), {32, true, pf::Color{1, 1, 1, 1}, 400});
  heading->setId("popup_status_heading");
  p->setAlpha(1);
  return p;
}

void showLoadingPopup(Popup& popup) {
  popup.setAlpha(1);
  // The popup shares its view with objects added later, such as the list, so it is raised again
  // each time.
  popup.toFront();
}

void hideLoadingPopup(Popup& popup) { popup.setAlpha(0); }

}  // namespace bb
