// The touch protocol of pressable buttons.
#include "ui/button_handler.h"

#include <cmath>

#include "app.h"
#include "engine/scroll_view.h"
#include "engine/stage.h"
#include "ui/button.h"

namespace bb {

ClickSound loadClickSound(App& app) {
  return app.pf.audio().load(app.resource(app.vars.audioDir + "click.mp3"));
}

bool eventWithinBounds(const pf::DisplayObject& object, const pf::TouchEvent& event) {
  return object.bounds().contains({event.x, event.y});
}

ButtonHandler::ButtonHandler(App& app, const ClickSound& click, Action action, PressOptions options)
    : app_(app), click_(click), action_(std::move(action)), options_(options) {}

void ButtonHandler::attach(Button& button) {
  if (button.isDisabledTwin()) return;
  button.addTouchListener([this, &button](const pf::TouchEvent& e) { return onTouch(button, e); });
}

void ButtonHandler::playClick() const { app_.pf.audio().play(click_.get()); }

bool ButtonHandler::onTouch(Button& button, const pf::TouchEvent& e) {
  pf::Stage& stage = button.stage();
  if (e.phase == pf::TouchPhase::Began) {
    // A finger that lands on a list still gliding stops the list, as on every phone, rather
    // than choosing the tile that happens to pass under it.
    if (options_.handOverTo && options_.handOverTo->isMoving()) {
      options_.handOverTo->takeFocus(e);
      return true;
    }
    if (options_.clickOnBegin) playClick();
    stage.setFocus(&button, e.touchId);
    button.setHeldTouch(e.touchId);
    button.setButtonPressed(true);
    button.lowerFace();
    return true;
  }
  // A finger that came down elsewhere and slid onto the button presses nothing.
  if (button.heldTouch() != e.touchId) return true;
  if (e.phase == pf::TouchPhase::Moved) {
    if (eventWithinBounds(button, e)) {
      button.setButtonPressed(true);
      return true;
    }
    button.setButtonPressed(false);
    button.raiseFace();
    if (options_.handOverTo && std::abs(e.y - e.yStart) > options_.handOverDistance)
      options_.handOverTo->takeFocus(e);
    return true;
  }
  if (stage.focus(e.touchId) == &button) stage.setFocus(nullptr, e.touchId);
  button.setHeldTouch(std::nullopt);
  if (!button.isButtonPressed()) return true;
  button.setButtonPressed(false);
  button.raiseFace();
  if (action_)
    action_(button);
  else
    button.runAction();
  return true;
}

}  // namespace bb
