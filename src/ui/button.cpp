// The pressable button's layers, tones and pressed look.
#include "ui/button.h"

#include "app.h"
#include "ui/text.h"
#include "ui/ui_constants.h"

namespace bb {

namespace {

// Draws a button as two nested groups: the shadow layer lies in the button itself, the base and
// light layers and the content in an inner face group, so changing that one group's y gives the
// whole pressed look. The constructor stacks the layers from the bottom up, colours them and then
// adds the content. createButton puts the result into a parent, and createButtonWithTwin does so
// twice at one point, for a live button and its grey counterpart.
pf::RectObject* addLayer(pf::Group& group, const ButtonFace& face, float y, bool outline) {
  auto* r = group.add<pf::RectObject>(face.width, face.height, Button::kCornerRadius);
  r->setY(y);
  if (outline) r->setStroke(kBlack, 1);
  return r;
}

}  // namespace

ButtonTones liveTones(const Vars& v) {
  return {toColor(v.color_bg1), toColor(v.color_bg2), toColor(v.color_bg3)};
}

ButtonTones disabledTones() {
  return {pf::Color::grey255(81), pf::Color::grey255(138), pf::Color::grey255(188)};
}

Button::Button(pf::Stage& stage, const App& app, std::string buttonId, ButtonFace face,
               const ButtonContent& content, bool disabledTwin)
    : pf::Group(stage),
      buttonId_(disabledTwin ? std::string() : buttonId),
      faceSize_(face),
      disabledTwin_(disabledTwin) {
  // buttonId_ took a copy, so the parameter is still whole here and may be moved from.
  setId(disabledTwin ? buttonId + "_disabled" : std::move(buttonId));
  setScale(face.scale);
  // Same size as the face and 6 units lower, so a face lowered by kDrop covers it exactly.
  bg1_ = addLayer(*this, face, kDrop, true);
  face_ = add<pf::Group>();
  bg2_ = addLayer(*face_, face, 0, false);
  bg3_ = addLayer(*face_, face, 0, true);
  bg3_->setFillLowerHalf(true);
  // Needs all three layers in place. Live tones are read from vars once, so a later change there
  // shows only after another setTones.
  setTones(disabledTwin ? disabledTones() : liveTones(app.vars));
  addContent(app, content);
  if (disabledTwin) setVisible(false);
}

void Button::addContent(const App& app, const ButtonContent& content) {
  // A twin's content is grey and casts an opaque darker shadow; a live one's is light on a
  // translucent black shadow.
  const pf::Color shade = disabledTwin_ ? pf::Color::grey255(63) : kBlack;
  const float shadeAlpha = disabledTwin_ ? 1 : kShadowAlpha;
  const pf::Color ink = disabledTwin_ ? pf::Color::grey255(93) : toColor(app.vars.color_txt2);
  switch (content.kind) {
    case ButtonContent::Kind::None:
      // Leaves contentShadow_ and content_ null, and has to return before the lines after the
      // switch use the shadow.
      return;
    case ButtonContent::Kind::Icon: {
      const std::string file = app.image(content.value);
      auto* shadow = face_->add<pf::ImageObject>(file, content.size, content.size);
      shadow->setTint(shade);
      auto* icon = face_->add<pf::ImageObject>(file, content.size, content.size);
      // A live icon keeps its picture's own colours; on a live button ink reaches labels only.
      if (disabledTwin_) icon->setTint(ink);
      contentShadow_ = shadow;
      content_ = icon;
      break;
    }
    case ButtonContent::Kind::Label: {
      const TextSpec spec{content.size, true, ink};
      auto* shadow = createText(app, *face_, content.value, spec);
      shadow->setColor(shade);
      contentShadow_ = shadow;
      content_ = createText(app, *face_, content.value, spec);
      break;
    }
  }
  contentShadow_->setPosition(1, 1);
  contentShadow_->setAlpha(shadeAlpha);
}

void Button::lowerFace() { face_->setY(kDrop); }
void Button::raiseFace() { face_->setY(0); }
bool Button::isFaceLowered() const { return face_->y() != 0; }

void Button::setTones(const ButtonTones& tones) {
  bg1_->setFill(tones.shadow);
  bg2_->setFill(tones.base);
  bg3_->setFill(tones.light);
}

Button* createButton(const App& app, pf::Group& parent, std::string buttonId, ButtonFace face,
                     const ButtonContent& content, pf::Point place, bool disabledTwin) {
  auto* b = parent.add<Button>(app, std::move(buttonId), face, content, disabledTwin);
  b->setPosition(place.x, place.y);
  return b;
}

void ButtonWithTwin::setEnabled(bool enabled) {
  live->setVisible(enabled);
  twin->setVisible(!enabled);
}

ButtonWithTwin createButtonWithTwin(const App& app, pf::Group& parent, const std::string& buttonId,
                                    ButtonFace face, const ButtonContent& content,
                                    pf::Point place) {
  // The braces guarantee that the live button is created first; the twin hides itself in its
  // constructor.
  return {createButton(app, parent, buttonId, face, content, place, false),
          createButton(app, parent, buttonId, face, content, place, true)};
}

}  // namespace bb
