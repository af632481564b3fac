// Routing keys between the focused text field and the key listeners.
#include "key_routing.h"

#include "engine/text_field.h"
#include "platform.h"

namespace pf {

void routeKey(Platform& platform, const KeyEvent& event) {
  if (TextField* field = platform.stage.focusedTextField()) {
    if (event.keyName == "back" || event.keyName == "return") {
      if (event.phase == KeyPhase::Down) {
        platform.errors.guard([&] {
          if (event.keyName == "back")
            field->backspace();
          else
            field->submit();
        });
      }
      return;
    }
  }
  platform.input.dispatchKey(event);
}

}  // namespace pf
