// The difficulty tabs: their places, stars, colours and covers.
#include "scene/menu/difficulty_tabs.h"

#include "app.h"
#include "ui/ui_constants.h"

namespace bb {

namespace {

// Builds the row of difficulty keys and shows which one is active. The constructor places one key
// per entry of puzzleDifficulties at the matching entry of puzzleDifficultiesPosition, so both
// lists must be filled first, the second at least as long as the first. markActive then switches
// tones and covers, and listen makes the keys react. A press travels from the handler through the
// key's action to onPress_ with that key's difficulty.
constexpr float kTabWidth = 70, kTabHeight = 45, kCoverHeight = 60;
constexpr float kInnerScale = 0.8f;         // of the tab container, and of a tab's star group
constexpr float kActiveCoverAlpha = 0.01f;  // drawn, so hit, yet unseen

ButtonTones activeTones() {
  return {pf::Color::rgb255(23, 63, 9), pf::Color::rgb255(36, 167, 0),
          pf::Color::rgb255(81, 189, 70)};
}

// Equal steps about 0: odd counts centred, even ones with the entry right of the centre at
// `rightOfCentre`.
std::vector<float> steps(int n, float step, float rightOfCentre) {
  std::vector<float> out;
  // i runs from 1. With n = 3 and step 90 the offsets are -90, 0 and 90; with n = 2, step 89 and
  // 42 they are 42 - 89 = -47 and 42. For n = 0 the list stays empty.
  for (int i = 1; i <= n; ++i) {
    if (n % 2 == 1)
      out.push_back(step * (i - (n + 1) / 2.0f));
    else
      out.push_back(rightOfCentre + step * (i - n / 2 - 1));
  }
  return out;
}

// Returning true ends the event at the cover, so the key beneath never gets it.
bool swallowTouch(const pf::TouchEvent&) { return true; }
bool swallowTap(const pf::TapEvent&) { return true; }

}  // namespace

std::vector<float> tabOffsets(int n) { return steps(n, n % 2 ? 90 : 89, 42); }
std::vector<float> starOffsets(int v) { return steps(v, 22, 10); }

DifficultyTabs::DifficultyTabs(App& app, pf::Group& parent, pf::Point place,
                               const ClickSound& click, PressAction onPress)
    : app_(app), onPress_(std::move(onPress)) {
  Vars& v = app.vars;
  group_ = parent.add<pf::Group>();
  group_->setId("gp_top_stars");
  group_->setPosition(place.x, place.y);
  auto* container = group_->add<pf::Group>();
  container->setId("btn_menu_s");
  container->setScale(kInnerScale);

  const std::string starFile = app.image("icon_star_menu.png");
  for (size_t k = 0; k < v.puzzleDifficulties.size(); ++k) {
    const int value = v.puzzleDifficulties[k];
    Button* b =
        createButton(app, *container, "btn_menu_s" + std::to_string(k + 1), {kTabWidth, kTabHeight},
                     ButtonContent::none(), {v.puzzleDifficultiesPosition[k], 0});
    // The value is copied into the action, since the loop variable is gone by the time of a press.
    b->setAction([this, value] { onPress_(value); });
    auto* stars = b->face().add<pf::Group>();
    stars->setScale(kInnerScale);
    for (float x : starOffsets(value)) {
      // The shadow is added before its star, one unit right and down, so that the star is drawn
      // over it.
      auto* shadow = stars->add<pf::ImageObject>(starFile, 18, 17);
      shadow->setTint({0, 0, 0, 1});
      shadow->setAlpha(kShadowAlpha);
      shadow->setPosition(x + 1, 1);
      stars->add<pf::ImageObject>(starFile, 18, 17)->setX(x);
    }
    // Added to the key after the stars and taller than the key (60 against 45). It starts at alpha
    // 0, so no tab is blocked until markActive picks one.
    auto* cover = b->add<pf::RectObject>(kTabWidth, kCoverHeight, Button::kCornerRadius);
    cover->setY(Button::kDrop / 2);
    cover->setAlpha(0);
    cover->addTouchListener(swallowTouch);
    cover->addTapListener(swallowTap);
    tabs_.push_back({value, b, cover});
  }
  handler_ = std::make_unique<ButtonHandler>(app, click);
}

int DifficultyTabs::markActive(int difficulty) {
  int shown = 0;
  for (Tab& t : tabs_) {
    const bool active = t.value == difficulty;
    t.button->setTones(active ? activeTones() : liveTones(app_.vars));
    // Each tab is set on every call, so the one active before gets its live tones back and loses
    // its cover.
    t.cover->setAlpha(active ? kActiveCoverAlpha : 0);
    if (active) shown = t.value;
  }
  return shown;
}

void DifficultyTabs::listen() {
  for (Tab& t : tabs_) handler_->attach(*t.button);
}

}  // namespace bb
