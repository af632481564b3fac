// The parental gate: a sum for grown-ups that guards every link out of the game.
#pragma once

#include <string>
#include <vector>

#include "engine/text_field.h"
#include "engine/timers.h"
#include "ui/popup.h"

namespace pf {
class Random;
class TextObject;
}  // namespace pf

namespace bb {

class App;
class Button;

// The answer v, drawn from 10 to 100, as a + b with a = v / 3 rounded.
struct ParentalSum {
  int a = 0, b = 0, v = 0;
};
ParentalSum drawParentalSum(pf::Random& random);

// Whether the typed text, read as a decimal number, is the answer: blanks around it, leading
// zeros and a zero fraction do not matter; anything that is no number is never right.
bool isRightAnswer(const std::string& text, int answer);

// The address that a mode of the gate opens: empty where there is none (no store page).
std::string parentalLink(const App& app, const std::string& mode);

// "popup_parental". Each opening draws a new sum and shows a new, empty answer field
// "answer_field" that counts only for that opening.
class ParentalGate {
 public:
  static constexpr long long kLinkDelayMs = 10;

  ParentalGate(App& app, pf::Group& view);
  ~ParentalGate();
  ParentalGate(const ParentalGate&) = delete;
  ParentalGate& operator=(const ParentalGate&) = delete;

  // Opens in front with a new sum for the mode that vars.parental_mode names.
  void open();
  // The close button: no link, the mode is cleared.
  void closeWithoutAnswer();

  Popup& popup() { return *popup_; }
  Button& closeButton();
  const ParentalSum& sum() const { return sum_; }
  pf::TextField* answerField() { return field_; }
  bool isOpen() const { return isOpen_; }

 private:
  void onInput(int opening, const pf::TextInputEvent& event);
  void accept();
  void close();
  App& app_;
  Popup* popup_ = nullptr;
  pf::TextObject* first_ = nullptr;
  pf::TextObject* second_ = nullptr;
  pf::TextField* field_ = nullptr;
  ParentalSum sum_;
  int opening_ = 0;
  bool isOpen_ = false;
  pf::Timer linkTimer_;
};

}  // namespace bb
