// Screenshot key: the capture goes to a file named by language, model, pixel size and time.
#include "mod/screenshot.h"

#include <algorithm>
#include <cctype>

#include "app.h"

namespace bb {

Screenshot::Screenshot(App& app) : app_(app) {
  listener_ = app_.pf.input.addKeyListener([this](const pf::KeyEvent& e) { return onKey(e); });
}

std::string Screenshot::fileName(const std::string& language, const pf::SystemInfo& info,
                                 long long epochSeconds) {
  std::string model = info.model;
  std::transform(model.begin(), model.end(), model.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Landscape shows the long side first; any other orientation (also lying flat) names the
  // size as the screen reports it.
  const bool landscape =
      info.orientation == "landscapeRight" || info.orientation == "landscapeLeft";
  const int w = landscape ? info.pixelHeight : info.pixelWidth;
  const int h = landscape ? info.pixelWidth : info.pixelHeight;
  return language + "_" + model + "_" + std::to_string(w) + "x" + std::to_string(h) + "_" +
         std::to_string(epochSeconds) + ".png";
}

bool Screenshot::onKey(const pf::KeyEvent& event) {
  if (event.phase != pf::KeyPhase::Down || event.keyName != "]") return false;
  if (!app_.pf.renderer) return false;
  const std::string name = fileName(app_.vars.language, app_.pf.device().info(),
                                    static_cast<long long>(app_.pf.clock.epochSeconds()));
  app_.pf.renderer->captureObject(app_.pf.stage.root(), app_.pf.files.tempPath(name));
  return false;
}

}  // namespace bb
