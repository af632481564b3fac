// The difficulty tabs of the browser's header: one key per difficulty with its stars, the
// active one green and deaf under its cover.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/button.h"
#include "ui/button_handler.h"

namespace bb {

class App;

// Horizontal offsets of n tabs in the tab container's units: 90 apart about the centre for an
// odd count; 89 apart with the tab right of the centre at +42 for an even one.
std::vector<float> tabOffsets(int n);
// Offsets of v stars along a tab: 22 apart, the same way (one star at 0; two at -12 and +10).
std::vector<float> starOffsets(int v);

class DifficultyTabs {
 public:
  // Called with a tab's difficulty when it is released while pressed.
  using PressAction = std::function<void(int difficulty)>;

  // Builds gp_top_stars in parent at place, holding the tab container btn_menu_s with one tab
  // btn_menu_s<k> per entry of puzzleDifficulties, at the offsets of puzzleDifficultiesPosition.
  DifficultyTabs(App& app, pf::Group& parent, pf::Point place, const ClickSound& click,
                 PressAction onPress);

  // Greens the tab of the given difficulty and lets its cover swallow touches; gives the
  // difficulty now shown (0 when no tab has it).
  int markActive(int difficulty);
  // Tabs react to touches from now on (the scene's show step).
  void listen();

  pf::Group& group() { return *group_; }
  Button& tab(size_t index) { return *tabs_[index].button; }
  pf::RectObject& cover(size_t index) { return *tabs_[index].cover; }
  size_t count() const { return tabs_.size(); }

 private:
  struct Tab {
    int value = 0;
    Button* button = nullptr;
    pf::RectObject* cover = nullptr;
  };
  App& app_;
  pf::Group* group_ = nullptr;
  std::vector<Tab> tabs_;
  PressAction onPress_;
  std::unique_ptr<ButtonHandler> handler_;
};

}  // namespace bb
