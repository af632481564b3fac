// Registers the app's scenes with the scene manager.
#pragma once

namespace bb {

class App;

void registerScenes(App& app);
// Decodes ahead the large pictures the browser opens with, at the size it shows them, so that
// the work is done while the splash waits instead of after it.
void prepareBrowserPictures(App& app);

}  // namespace bb
