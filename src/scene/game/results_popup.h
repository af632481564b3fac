// The results popup popup_finished: the time of the solved puzzle and the aids used.
#pragma once

#include <string>

namespace pf {
class Group;
class TextObject;
}  // namespace pf

namespace bb {

class App;
class Button;
class Popup;

class ResultsPopup {
 public:
  // Built closed, the time empty and both counters "0".
  ResultsPopup(const App& app, pf::Group& view);

  void setResults(const std::string& time, const std::string& hints, const std::string& erases);

  Popup& popup() { return *popup_; }
  Button& continueButton() { return *continue_; }
  Button& viewSolutionButton() { return *viewSolution_; }
  const pf::TextObject& timeText() const { return *time_; }

 private:
  const App& app_;
  Popup* popup_ = nullptr;
  pf::TextObject* time_ = nullptr;
  pf::TextObject* hints_ = nullptr;
  pf::TextObject* erases_ = nullptr;
  Button* continue_ = nullptr;
  Button* viewSolution_ = nullptr;
};

}  // namespace bb
