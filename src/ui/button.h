// The pressable button: a chunky key whose face drops onto its shadow while held.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/shapes.h"
#include "mod/vars.h"

namespace bb {

class App;

// The size of a button's face and the scale at which the whole button is shown.
struct ButtonFace {
  float width = 45, height = 45;
  float scale = 1;
};

// The kinds of button the screens use.
namespace button_face {
inline constexpr ButtonFace smallIcon{45, 45};       // icon 30
inline constexpr ButtonFace headerIcon{50, 50};      // icon 35
inline constexpr ButtonFace link{45, 45};            // icon 40
inline constexpr ButtonFace close{50, 50};           // label "X", 40
inline constexpr ButtonFace row{60, 45};             // label ">", 25, or none
inline constexpr ButtonFace barText{215, 45, 0.9f};  // label 18
inline constexpr ButtonFace popupText{300, 45};      // label 18
}  // namespace button_face

// The same kind of button shown k times as large.
constexpr ButtonFace scaledFace(ButtonFace face, float k) {
  return {face.width, face.height, face.scale * k};
}

// What sits on the face: nothing, an icon from images/, or a bold label.
struct ButtonContent {
  enum class Kind { None, Icon, Label };
  Kind kind = Kind::None;
  std::string value;  // the icon's file name, or the label's text
  float size = 0;     // the icon's shown side, or the label's shown font size

  static ButtonContent none() { return {}; }
  static ButtonContent icon(std::string file, float side) {
    return {Kind::Icon, std::move(file), side};
  }
  static ButtonContent label(std::string text, float fontSize) {
    return {Kind::Label, std::move(text), fontSize};
  }
};

// The fills of the three face layers.
struct ButtonTones {
  pf::Color shadow, base, light;
};
ButtonTones liveTones(const Vars& vars);
ButtonTones disabledTones();

// A display group whose origin is the centre of the face. Bottom to top: the shadow layer 6
// units low; then the face, which holds the base layer, the light layer (filled on its lower
// half only, so the face is two-toned), the content's shadow and the content. Pressing drops
// the face by 6 units onto the shadow layer.
class Button : public pf::Group {
 public:
  static constexpr float kDrop = 6;
  static constexpr float kCornerRadius = 10;

  // A disabled twin is grey, has no buttonId and starts hidden; its display id is the live
  // button's id with "_disabled" appended, so that the harness can find it.
  Button(pf::Stage& stage, const App& app, std::string buttonId, ButtonFace face,
         const ButtonContent& content, bool disabledTwin);

  // The harness's and the tests' name for the button; what it does is its action.
  const std::string& buttonId() const { return buttonId_; }
  // Bound by what builds the button; a ButtonHandler runs it when a press ends on the button.
  void setAction(std::function<void()> action) { action_ = std::move(action); }
  void runAction() const {
    if (action_) action_();
  }
  bool isDisabledTwin() const { return disabledTwin_; }
  const ButtonFace& faceSize() const { return faceSize_; }

  // True while a touch that began on the button is held and counts as a press.
  bool isButtonPressed() const { return isButtonPressed_; }
  void setButtonPressed(bool pressed) { isButtonPressed_ = pressed; }
  // The touch that began on the button and has not ended yet.
  const std::optional<int>& heldTouch() const { return heldTouch_; }
  void setHeldTouch(std::optional<int> touchId) { heldTouch_ = touchId; }

  void lowerFace();
  void raiseFace();
  bool isFaceLowered() const;

  pf::RectObject& shadowLayer() { return *bg1_; }
  pf::RectObject& baseLayer() { return *bg2_; }
  pf::RectObject& lightLayer() { return *bg3_; }
  // Everything that drops while pressed; owners with content of their own add it here.
  pf::Group& face() { return *face_; }
  pf::DisplayObject* content() { return content_; }
  pf::DisplayObject* contentShadow() { return contentShadow_; }

  void setTones(const ButtonTones& tones);

 private:
  void addContent(const App& app, const ButtonContent& content);
  std::string buttonId_;
  std::function<void()> action_;
  ButtonFace faceSize_;
  bool disabledTwin_;
  bool isButtonPressed_ = false;
  std::optional<int> heldTouch_;
  pf::RectObject* bg1_ = nullptr;
  pf::Group* face_ = nullptr;
  pf::RectObject* bg2_ = nullptr;
  pf::RectObject* bg3_ = nullptr;
  pf::DisplayObject* contentShadow_ = nullptr;
  pf::DisplayObject* content_ = nullptr;
};

// Builds a button in parent with its origin at place. A live button reacts to nothing until a
// ButtonHandler is attached to it.
Button* createButton(const App& app, pf::Group& parent, std::string buttonId, ButtonFace face,
                     const ButtonContent& content, pf::Point place, bool disabledTwin = false);

// A live button and its grey twin at the same place; exactly one of them is shown.
struct ButtonWithTwin {
  Button* live = nullptr;
  Button* twin = nullptr;
  void setEnabled(bool enabled);
  bool isEnabled() const { return live->isVisible(); }
};

ButtonWithTwin createButtonWithTwin(const App& app, pf::Group& parent, const std::string& buttonId,
                                    ButtonFace face, const ButtonContent& content, pf::Point place);

}  // namespace bb
