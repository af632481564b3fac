// The touch protocol of pressable buttons: one handler per scene, running each button's action.
#pragma once

#include <functional>
#include <memory>

#include "engine/events.h"
#include "platform/audio.h"

namespace pf {
class DisplayObject;
class ScrollView;
}  // namespace pf

namespace bb {

class App;
class Button;

// The scene's click: loaded when the scene loads, released when it hides; a released click
// plays nothing.
using ClickSound = std::unique_ptr<pf::Sound>;
ClickSound loadClickSound(App& app);

// True when the touch point lies within the object's bounds on screen, edges included.
bool eventWithinBounds(const pf::DisplayObject& object, const pf::TouchEvent& event);

struct PressOptions {
  // Buttons click when the finger comes down; the browser's tiles click only when chosen.
  bool clickOnBegin = true;
  // A press that leaves the button more than handOverDistance above or below where it began is
  // handed to this scroll view, which then drags with the finger.
  pf::ScrollView* handOverTo = nullptr;
  float handOverDistance = 10;
};

// Runs the press of every button it is attached to: on touch-down the click, the touch focus
// and the lowered face; sliding off raises the face and disarms the press, coming back re-arms
// it; on release or cancel of an armed press the face comes up and the action runs. Every event
// is answered as handled.
class ButtonHandler {
 public:
  using Action = std::function<void(Button& button)>;
  // click must outlive the handler (the scene owns both); it may be reset meanwhile. Without an
  // action, a press runs the button's own; a list of alike buttons (the browser's tiles) passes
  // one action for all of them instead.
  ButtonHandler(App& app, const ClickSound& click, Action action = {}, PressOptions options = {});

  // Listens to the button's touches from now on; disabled twins are left deaf.
  void attach(Button& button);
  bool onTouch(Button& button, const pf::TouchEvent& event);
  // At the master volume in force now.
  void playClick() const;

 private:
  App& app_;
  const ClickSound& click_;
  Action action_;
  PressOptions options_;
};

}  // namespace bb
