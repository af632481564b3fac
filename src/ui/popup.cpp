// The modal popup's layers and its opening and closing slides.
#include "ui/popup.h"

#include <algorithm>

#include "app.h"
#include "ui/button.h"
#include "ui/screen_shape.h"

namespace bb {

namespace {

// Landscape: the room kept free above and below the content, the close button's reach.
constexpr float kLandscapeMargin = 20;
constexpr float kCloseReach = 25;

bool swallowTouch(const pf::TouchEvent&) { return true; }
bool swallowTap(const pf::TapEvent&) { return true; }

// The content's scale: upright 1; landscape, the largest at which the panel and whatever
// reaches above it fit between the safe edges about the screen's middle.
float contentScale(const Vars& v, const PopupSpec& spec) {
  // The scale also stays 1 when there is no panel, as there is then no height to fit.
  if (!isLandscape(v) || spec.panelHeight <= 0) return 1;
  const float above = std::max(spec.reachAbove, spec.hasCloseButton ? kCloseReach : 0.0f);
  // The content is centred on the screen's middle, so half the height counts, and the larger of
  // the two insets is taken off for both halves.
  const float room =
      v.deviceHeight / 2 - kLandscapeMargin - std::max(v.insetOverwriteTop, v.insetOverwriteBottom);
  // With a height of 800, no insets, a close button and a panel of 600, room is 380 and the scale
  // 380 / (300 + 25), about 1.17. A panel of 400 would give 380 / 225, about 1.69, and is held at
  // 1.5.
  return std::min(Popup::kMaxLandscapeScale, room / (spec.panelHeight / 2 + above));
}

}  // namespace

Popup::Popup(pf::Stage& stage, const App& app, const PopupSpec& spec)
    : pf::Group(stage), panelHeight_(spec.panelHeight), closedOffset_(app.vars.deviceHeight) {
  const Vars& v = app.vars;
  setId(spec.name);
  overlay_ = add<pf::RectObject>(v.deviceWidth, v.deviceHeight);
  overlay_->setFill({0, 0, 0, 1});
  overlay_->setAlpha(v.overlay_alpha);
  overlay_->addTouchListener(swallowTouch);
  overlay_->addTapListener(swallowTap);

  content_ = add<pf::Group>();
  content_->setY(closedOffset_);
  content_->setScale(contentScale(v, spec));
  if (panelHeight_ > 0) {
    // Added before the panel and set 4 units lower, so that only its lower edge shows beneath it.
    auto* shadow = content_->add<pf::RectObject>(kPanelWidth, panelHeight_);
    shadow->setY(4);
    shadow->setFill(pf::Color::grey255(76));
    panel_ = content_->add<pf::RectObject>(kPanelWidth, panelHeight_);
    panel_->setGradient({pf::Color::rgb255(252, 251, 201), pf::Color::rgb255(254, 252, 170)});
    panel_->setStroke({0, 0, 0, 1}, 1);
  }
  // The button belongs to the content group, so it slides and scales with the panel. Its offset
  // from the group's centre is half the panel's size: (200, -150) for a panel of 300.
  if (spec.hasCloseButton)
    closeButton_ =
        createButton(app, *content_, spec.name + "_btn_close", button_face::close,
                     ButtonContent::label("X", 40), {kPanelWidth / 2, -panelHeight_ / 2});
  setAlpha(0);
}

Popup* createPopup(const App& app, pf::Group& view, const PopupSpec& spec) {
  auto* p = view.add<Popup>(app, spec);
  // The group's origin is the middle of the screen, from which the content's y of 0 (open) and
  // closedOffset (closed) are counted.
  p->setPosition(app.vars.deviceWidth / 2, app.vars.deviceHeight / 2);
  return p;
}

void openPopup(App& app, Popup& popup, bool toFront) {
  popup.setAlpha(1);
  if (toFront) popup.toFront();
  pf::TweenParams fade;
  fade.timeMs = Popup::kSlideMs;
  fade.alpha = app.vars.overlay_alpha;
  app.pf.transitions.to(popup.overlay(), fade);
  pf::TweenParams slide;
  slide.timeMs = Popup::kSlideMs;
  slide.y = 0;
  app.pf.transitions.to(popup.content(), slide);
}

void showPopupOpen(const App& app, Popup& popup, bool toFront) {
  popup.setAlpha(1);
  if (toFront) popup.toFront();
  // These two values are the targets of openPopup's tweens and have to stay equal to them.
  popup.overlay().setAlpha(app.vars.overlay_alpha);
  popup.content().setY(0);
}

void closePopup(App& app, Popup& popup, long long overlayFadeMs) {
  pf::TweenParams fade;
  fade.timeMs = overlayFadeMs;
  fade.alpha = 0;
  app.pf.transitions.to(popup.overlay(), fade);
  pf::TweenParams slide;
  slide.timeMs = Popup::kSlideMs;
  slide.y = popup.closedOffset();
  // Hiding waits for the end of the slide, or the content would vanish at once. The callback holds
  // a reference, so the popup must still exist when the slide completes.
  slide.onComplete = [&popup] { popup.setAlpha(0); };
  app.pf.transitions.to(popup.content(), slide);
}

}  // namespace bb
