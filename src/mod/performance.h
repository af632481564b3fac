// The developer performance meter: frame rate, texture memory and heap memory, every frame.
#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/registration.h"

namespace pf {
class Group;
class RectObject;
class TextObject;
}  // namespace pf

namespace bb {

class App;

struct PerformanceStyle {
  float paddingHorizontal = 20, paddingVertical = 10;
  pf::Color fontColor{1, 1, 1, 1};
  pf::Color bgColor{0, 0, 0, 1};
  float fontSize = 24, fontOffsetY = 0;
  float anchorX = 0.5f, anchorY = 0.5f;
  float x = 0, y = 0;
  std::string font;  // empty: the app's regular font
  pf::Group* parent = nullptr;
};

class Performance {
 public:
  explicit Performance(App& app) : app_(app) {}
  ~Performance();
  Performance(const Performance&) = delete;
  Performance& operator=(const Performance&) = delete;

  // Creates the meter (visible unless told otherwise), or makes an existing one active again.
  void start(std::optional<bool> visible = std::nullopt, const PerformanceStyle& style = {});
  // Stops the updates; what is shown stays.
  void stop();
  // Stops and removes the meter.
  void destroy();

  pf::Group* meter() const { return meter_; }
  bool active() const { return active_; }
  const std::string& text() const;

  // The texture memory figure: megabytes cut (not rounded) to two decimals, shortest form.
  static std::string textureMegabytes(double megabytes);

 private:
  void update(long long nowMs);
  void toggle();
  void setActive(bool on);
  App& app_;
  pf::Group* meter_ = nullptr;
  pf::TextObject* text_ = nullptr;
  pf::RectObject* background_ = nullptr;
  PerformanceStyle style_;
  bool active_ = false;
  pf::Registration frameListener_;
  long long previousMs_ = 0;
  float widest_ = 0;
};

}  // namespace bb
