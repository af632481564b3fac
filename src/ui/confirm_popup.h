// The confirmation popup: a header, a question and two stacked choices.
#pragma once

#include <string>

#include "engine/shapes.h"

namespace bb {

class App;
class Button;
class Popup;

struct ConfirmTexts {
  std::string header, body, button1, button2;  // already localized
};

struct ConfirmPopup {
  Popup* popup = nullptr;
  pf::TextObject* header = nullptr;
  pf::TextObject* body = nullptr;
  Button* btn1 = nullptr;  // "<name>_btn1", the upper choice
  Button* btn2 = nullptr;  // "<name>_btn2", below it
};

// A closed popup with a 320-unit panel and no close button, laid out around the panel's
// centre: the header ending 90 above it, the body centred 50 above it, the two popup text
// buttons 35 and 110 below it.
ConfirmPopup createConfirmPopup(const App& app, pf::Group& view, const std::string& name,
                                const ConfirmTexts& texts);

}  // namespace bb
