// The scenes by the names that the app goes to.
#include "scene/scenes.h"

#include "app.h"
#include "scene/game/game_scene.h"
#include "scene/language_change.h"
#include "scene/menu/menu_layer.h"
#include "scene/menu/menu_scene.h"

namespace bb {

// Ties each scene name to a factory that builds the scene when it is run, not here. The factories
// hold app by reference, so it must outlive them. Shell::start registers them before closeSplash
// goes to "scene.menu".
void registerScenes(App& app) {
  app.pf.scenes.registerScene("scene.language_change",
                              [&app] { return std::make_unique<LanguageChangeScene>(app); });
  app.pf.scenes.registerScene(GameScene::kName,
                              [&app] { return std::make_unique<GameScene>(app); });
  app.pf.scenes.registerScene("scene.menu", [&app] { return std::make_unique<MenuScene>(app); });
}

void prepareBrowserPictures(App& app) { MenuLayer::prepareBackground(app); }

}  // namespace bb
