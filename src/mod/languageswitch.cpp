// Language switch keys: a digit after "[" picks a language and pins it (or, for 0, unpins it).
#include "mod/languageswitch.h"

#include <nlohmann/json.hpp>

#include "app.h"
#include "mod/settings_file.h"

namespace bb {

namespace {

struct Choice {
  const char* code;
  bool overwrite;
};

// Indexed by the digit typed after "["; 8 and 9 choose nothing.
const Choice kChoices[] = {{"en", false}, {"de", true}, {"en", true}, {"es", true},
                           {"fr", true},  {"it", true}, {"nl", true}, {"pt", true}};

}  // namespace

LanguageSwitch::LanguageSwitch(App& app) : app_(app) {
  listener_ = app_.pf.input.addKeyListener([this](const pf::KeyEvent& e) { return onKey(e); });
}

bool LanguageSwitch::onKey(const pf::KeyEvent& event) {
  if (event.phase != pf::KeyPhase::Down) return false;
  if (event.keyName == "[") {
    armed_ = true;
    return false;
  }
  if (event.keyName.size() != 1 || event.keyName[0] < '0' || event.keyName[0] > '9') return false;
  // Without "[" first, a digit forms a code that no language has.
  const int digit = event.keyName[0] - '0';
  if (armed_ && digit < static_cast<int>(std::size(kChoices)))
    switchTo(kChoices[digit].code, kChoices[digit].overwrite);
  return false;
}

void LanguageSwitch::switchTo(const char* code, bool overwrite) {
  app_.setLanguage(code);
  nlohmann::json settings = loadSettings(app_.pf.store);
  if (settings.is_null()) settings = nlohmann::json::object();
  setLanguageChosenByPlayer(settings, overwrite);
  setLanguage(settings, code);
  saveSettings(app_.pf.store, settings);
  armed_ = false;
  app_.pf.scenes.gotoScene("scene.language_change");
}

}  // namespace bb
