// The pass-through scene after a change of language.
#include "scene/language_change.h"

#include "app.h"

namespace bb {

void LanguageChangeScene::show(pf::ScenePhase phase) {
  app_.pf.scenes.removeHidden();
  if (phase == pf::ScenePhase::Did) app_.pf.scenes.gotoScene("scene.menu");
}

}  // namespace bb
