// The screen the content area lies on, followed as it changes: a window resized or maximised,
// a page or a tablet turned. A change settles first (a window dragged by its corner changes
// size at every step, a turning phone several times); meanwhile the screen shows the layout
// as it was, fitted in whole. Then the content area is made afresh for the new screen, as at
// start, and the listeners rebuild what is shown for it.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/content_area.h"
#include "engine/registration.h"
#include "engine/timers.h"

namespace pf {

class Device;
class Stage;

class ScreenFollower {
 public:
  static constexpr long long kSettleMs = 250;

  // device, when there is one, hears of every new size.
  ScreenFollower(Stage& stage, Timers& timers, Device* device);

  // The screen's new size in its pixels.
  void resized(int pixelWidth, int pixelHeight);
  // The screen's safe-area insets in its pixels from each edge (a turned phone moves its
  // notch); they settle with the size. Without them the content area keeps its own insets.
  void setInsets(Insets pixels);
  // Applies what is waiting at once, without the listeners: before the app starts, nothing
  // has been laid out yet.
  void settleNow();
  bool settling() const { return settle_.exists(); }

  // Called after each settled change of the content area (not for a change that ends where
  // it began), each in the order added, while its handle lives.
  [[nodiscard]] Registration addListener(std::function<void()> listener);

 private:
  // True when the content area changed.
  bool apply();
  void settled();
  Stage& stage_;
  Timers& timers_;
  Device* device_;
  int pixelWidth_, pixelHeight_;
  std::optional<Insets> insets_;
  Timer settle_;
  int nextListener_ = 1;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
};

}  // namespace pf
