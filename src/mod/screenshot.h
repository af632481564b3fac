// The developer screenshot key: "]" saves the whole stage as a PNG in the temporary directory.
#pragma once

#include <string>

#include "engine/registration.h"

namespace pf {
struct KeyEvent;
struct SystemInfo;
}  // namespace pf

namespace bb {

class App;

class Screenshot {
 public:
  // Starts listening to keys at once, for the life of the app.
  explicit Screenshot(App& app);
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  // language_model_WxH_seconds.png, the pixel size as the orientation shows it.
  static std::string fileName(const std::string& language, const pf::SystemInfo& info,
                              long long epochSeconds);

 private:
  bool onKey(const pf::KeyEvent& event);
  App& app_;
  pf::Registration listener_;
};

}  // namespace bb
