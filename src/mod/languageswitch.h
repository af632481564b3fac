// The developer language switch: "[" then a digit changes the language on the spot.
#pragma once

#include "engine/registration.h"

namespace pf {
struct KeyEvent;
}

namespace bb {

class App;

class LanguageSwitch {
 public:
  // Starts listening to keys at once, for the life of the app.
  explicit LanguageSwitch(App& app);
  LanguageSwitch(const LanguageSwitch&) = delete;
  LanguageSwitch& operator=(const LanguageSwitch&) = delete;

 private:
  bool onKey(const pf::KeyEvent& event);
  void switchTo(const char* code, bool overwrite);
  App& app_;
  pf::Registration listener_;
  bool armed_ = false;
};

}  // namespace bb
