// Where a key goes: the text field that has the keyboard edits with it, the listeners get the rest.
#pragma once

#include "engine/events.h"

namespace pf {

class Platform;

// While a text field has the keyboard, "back" (Backspace) deletes its last character and
// "return" submits it; neither reaches the key listeners then. Every other key is dispatched.
void routeKey(Platform& platform, const KeyEvent& event);

}  // namespace pf
