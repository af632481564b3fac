// Registers the app's scenes with the scene manager.
#pragma once

namespace bb {

class App;

void registerScenes(App& app);

}  // namespace bb
