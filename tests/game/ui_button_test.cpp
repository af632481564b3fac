// The pressable button: its layers and tones, the touch protocol and the hand-over to a scroll
// view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scroll_view.h"
#include "ui/button.h"
#include "ui/button_handler.h"
#include "ui_fixture.h"

namespace bb::test {
namespace {

using Phase = pf::TouchPhase;

// A real touch goes through the stage to a button, and the results are read from three places: the
// button's own state, the ids that the shared handler's action appends to actions_, and the sounds
// in the platform's trace. Buttons are created per test and take no part in this until
// handler_->attach is called on them. Tests that need another action or other options build a
// second handler over the same click_.
class ButtonTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    click_ = loadClickSound(*app_);
    // The click has to be loaded first, because the handler is built from it. The action only
    // records which button fired, so an unexpected action shows up as an extra entry, even one
    // from a button with an empty id.
    handler_ = std::make_unique<ButtonHandler>(
        *app_, click_, [this](Button& b) { actions_.push_back(b.buttonId()); });
  }

  // Counts every sound traced since the test began, so a test with several strokes has to compare
  // the count before and after each one.
  int clicks() const { return static_cast<int>(traced("sound").size()); }

  ClickSound click_;
  // Declared after click_ and therefore destroyed before it.
  std::unique_ptr<ButtonHandler> handler_;
  std::vector<std::string> actions_;
};

// Layers, tones and sizes are pinned by the button goldens; here what they cannot show.
TEST_F(ButtonTest, LiveButtonIsNamedAndCarriesItsLabel) {
  Button* b = createButton(*app_, *view_, "btn_check", button_face::barText,
                           ButtonContent::label("Check", 18), {200, 300});
  EXPECT_EQ(b->id(), "btn_check");
  EXPECT_EQ(b->buttonId(), "btn_check");
  auto* label = dynamic_cast<pf::TextObject*>(b->content());
  // The pointer form of dynamic_cast gives null for a button whose content is not text, so the
  // ASSERT below stops the test before either pointer is used.
  auto* shadow = dynamic_cast<pf::TextObject*>(b->contentShadow());
  ASSERT_TRUE(label && shadow);
  EXPECT_EQ(label->text(), "Check");
  EXPECT_EQ(shadow->text(), "Check");
}

TEST_F(ButtonTest, TwinIsGreyHiddenAndNamedAfterItsLiveButton) {
  ButtonWithTwin pair = createButtonWithTwin(*app_, *view_, "btn_hint", button_face::smallIcon,
                                             ButtonContent::icon("btn_hint.png", 30), {100, 100});
  Button& twin = *pair.twin;
  EXPECT_EQ(twin.id(), "btn_hint_disabled");
  // The twin has an object id but no button id, so code that looks at buttonId() cannot take it
  // for the live button.
  EXPECT_TRUE(twin.buttonId().empty());
  EXPECT_FALSE(twin.isVisible());
  EXPECT_TRUE(pair.isEnabled());

  // One call swaps the visibility of both buttons. They share a position, so showing both or
  // neither would be a visible error; hence both are checked, not just the pair's flag.
  pair.setEnabled(false);
  EXPECT_FALSE(pair.live->isVisible());
  EXPECT_TRUE(twin.isVisible());
  EXPECT_FALSE(pair.isEnabled());
}

TEST_F(ButtonTest, LiveIconShadowIsTheSamePicture) {
  Button* b = createButton(*app_, *view_, "btn_menu", button_face::smallIcon,
                           ButtonContent::icon("btn_menu.png", 30), {100, 100});
  auto* icon = dynamic_cast<pf::ImageObject*>(b->content());
  auto* shadow = dynamic_cast<pf::ImageObject*>(b->contentShadow());
  ASSERT_TRUE(icon && shadow);
  EXPECT_EQ(icon->file(), shadow->file());
}

// A 45 x 45 button centred at (100, 100): its raised face spans y 77.5..122.5 and its shadow
// layer down to 128.5. Each case is a touch's points after the touch-down at the centre.
struct Stroke {
  const char* name;
  std::vector<std::pair<Phase, pf::Point>> after;
  // How often the handler's action must have run once the stroke is over: 1 for a press that ends
  // on the button, 0 for one that ends off it.
  int actions;
};

TEST_F(ButtonTest, TouchProtocol) {
  // The half width is 22.5, so x = 122.5 is the last point inside and 122.6 is out; the edge
  // itself counts as inside. A system cancel is treated like a release at the same point: it runs
  // the action while the finger is on the button and not after it has slid off.
  const std::vector<Stroke> strokes = {
      {"release inside", {{Phase::Ended, {100, 100}}}, 1},
      {"slide to the corner, release",
       {{Phase::Moved, {122.5f, 128.5f}}, {Phase::Ended, {122.5f, 128.5f}}},
       1},
      {"slide just past the edge, release",
       {{Phase::Moved, {122.6f, 100}}, {Phase::Ended, {122.6f, 100}}},
       0},
      {"slide off, release outside", {{Phase::Moved, {200, 100}}, {Phase::Ended, {200, 100}}}, 0},
      {"slide off and back, release inside",
       {{Phase::Moved, {200, 100}}, {Phase::Moved, {110, 100}}, {Phase::Ended, {110, 100}}},
       1},
      {"slide inside, release inside", {{Phase::Moved, {90, 110}}, {Phase::Ended, {90, 110}}}, 1},
      {"system cancel while held", {{Phase::Cancelled, {100, 100}}}, 1},
      {"slide off, system cancel", {{Phase::Moved, {300, 300}}, {Phase::Cancelled, {300, 300}}}, 0},
  };
  for (const Stroke& s : strokes) {
    SCOPED_TRACE(s.name);
    // Each stroke puts its button at the same centre, so the previous one has to go first, or two
    // buttons would lie under the touch.
    view_->clear();
    stepTo(platform_->clock.nowMs() + 16);
    actions_.clear();
    // actions_ is emptied for each stroke but the trace keeps growing, so clicks are judged by the
    // difference.
    const int clicksBefore = clicks();
    Button* b = createButton(*app_, *view_, "btn_menu", button_face::smallIcon,
                             ButtonContent::icon("btn_menu.png", 30), {100, 100});
    handler_->attach(*b);

    touch(Phase::Began, 100, 100);
    EXPECT_TRUE(b->isButtonPressed());
    EXPECT_TRUE(b->isFaceLowered());
    // The button takes the stage's focus on touch-down. That is what lets it see the moves and the
    // release that happen outside its bounds.
    EXPECT_EQ(platform_->stage.focus(), b);
    for (auto [phase, p] : s.after) touch(phase, p.x, p.y);

    EXPECT_EQ(static_cast<int>(actions_.size()), s.actions);
    // Exactly one click in every row, including those with no action: the sound belongs to the
    // touch-down, and sliding off and back does not repeat it.
    EXPECT_EQ(clicks() - clicksBefore, 1);
    EXPECT_FALSE(b->isButtonPressed());
    EXPECT_FALSE(b->isFaceLowered());
    // The focus has to be given up on release and on cancel alike, or later touches would still go
    // to this button.
    EXPECT_EQ(platform_->stage.focus(), nullptr);
  }
}

// Being pressed and having a lowered face are separate states. Leaving the button clears both, but
// coming back restores only the pressed one, so the action can still run while the face stays up.
TEST_F(ButtonTest, FaceStaysUpOnceTheFingerHasLeft) {
  Button* b = createButton(*app_, *view_, "btn_reset", button_face::smallIcon,
                           ButtonContent::icon("btn_reset.png", 30), {100, 100});
  handler_->attach(*b);
  touch(Phase::Began, 100, 100);
  touch(Phase::Moved, 200, 100);
  EXPECT_FALSE(b->isButtonPressed());
  EXPECT_FALSE(b->isFaceLowered());
  EXPECT_EQ(platform_->stage.focus(), b);  // still held, so coming back counts
  touch(Phase::Moved, 100, 100);
  EXPECT_TRUE(b->isButtonPressed());
  EXPECT_FALSE(b->isFaceLowered());
}

TEST_F(ButtonTest, ActionSeesTheFaceRaised) {
  Button* b = createButton(*app_, *view_, "btn_hint", button_face::smallIcon,
                           ButtonContent::icon("btn_hint.png", 30), {100, 100});
  // Starts as true so that the test also fails if the action does not run at all.
  bool loweredDuringAction = true;
  ButtonHandler handler(*app_, click_,
                        [&](Button& pressed) { loweredDuringAction = pressed.isFaceLowered(); });
  handler.attach(*b);
  touch(Phase::Began, 100, 100);
  touch(Phase::Ended, 100, 100);
  EXPECT_FALSE(loweredDuringAction);
}

TEST_F(ButtonTest, WithoutAHandlerActionEachButtonRunsItsOwnOnlyForAPressEndedOnIt) {
  // Built without an action of its own, so a finished press runs whatever was bound to that button
  // with setAction.
  ButtonHandler own(*app_, click_);
  std::vector<std::string> ran;
  Button* left = createButton(*app_, *view_, "btn_prev_step", button_face::smallIcon,
                              ButtonContent::icon("btn_prev_step.png", 30), {100, 100});
  Button* right = createButton(*app_, *view_, "btn_next_step", button_face::smallIcon,
                               ButtonContent::icon("btn_next_step.png", 30), {300, 100});
  Button* bare = createButton(*app_, *view_, "btn_hint", button_face::smallIcon,
                              ButtonContent::icon("btn_hint.png", 30), {200, 300});
  left->setAction([&] { ran.push_back("left"); });
  right->setAction([&] { ran.push_back("right"); });
  for (Button* b : {left, right, bare}) own.attach(*b);
  touch(Phase::Began, 300, 100);
  touch(Phase::Ended, 300, 100);
  touch(Phase::Began, 100, 100);
  touch(Phase::Moved, 300, 300);  // slid off: disarmed
  touch(Phase::Ended, 300, 300);
  touch(Phase::Began, 200, 300);  // no action bound: the press alone
  touch(Phase::Ended, 200, 300);
  EXPECT_EQ(ran, (std::vector<std::string>{"right"}));
  // Three touch-downs give three clicks, though only the first of these presses ran an action.
  EXPECT_EQ(clicks(), 3);
}

TEST_F(ButtonTest, PressedLookDropsEverythingButTheShadowLayer) {
  Button* b = createButton(*app_, *view_, "btn_menu", button_face::smallIcon,
                           ButtonContent::icon("btn_menu.png", 30), {100, 100});
  b->lowerFace();
  // Bounds come in content coordinates; converting their centre to the button's own space gives
  // the offset from the button's centre, whatever its place on the screen.
  auto yIn = [&](pf::DisplayObject& o) { return b->contentToLocal(o.bounds().centre()).y; };
  EXPECT_FLOAT_EQ(yIn(b->baseLayer()), 6);
  EXPECT_FLOAT_EQ(yIn(b->lightLayer()), 6);
  EXPECT_FLOAT_EQ(yIn(*b->content()), 6);
  // The content's shadow keeps its offset of 1 below the content: 6 + 1 = 7.
  EXPECT_FLOAT_EQ(yIn(*b->contentShadow()), 7);
  // The shadow layer is at 6 without having moved: its lower edge at rest is 100 + 22.5 + 6 =
  // 128.5. The lowered face therefore comes to lie exactly over it.
  EXPECT_FLOAT_EQ(yIn(b->shadowLayer()), 6);
}

TEST_F(ButtonTest, BoundsFollowTheLayersWhereTheyAre) {
  Button* b = createButton(*app_, *view_, "btn_menu", button_face::smallIcon,
                           ButtonContent::icon("btn_menu.png", 30), {100, 100});
  // Only the position is filled in, as the bounds check is called directly here and no touch
  // passes through the stage.
  auto at = [](float x, float y) {
    pf::TouchEvent e;
    e.x = x;
    e.y = y;
    return e;
  };
  EXPECT_TRUE(eventWithinBounds(*b, at(77.5f, 77.5f)));    // the raised face's corner
  EXPECT_TRUE(eventWithinBounds(*b, at(122.5f, 128.5f)));  // the shadow layer's corner
  EXPECT_FALSE(eventWithinBounds(*b, at(122.6f, 100)));
  // The face now spans y 83.5..128.5, the same as the shadow layer, so 80 is outside and 84
  // inside, while the lower edge stays at 128.5.
  b->lowerFace();
  EXPECT_FALSE(eventWithinBounds(*b, at(100, 80)));  // the top 6 units are left behind
  EXPECT_TRUE(eventWithinBounds(*b, at(100, 84)));
  EXPECT_TRUE(eventWithinBounds(*b, at(100, 128.5f)));
}

TEST_F(ButtonTest, DeafUntilAttachedAndTwinsAndHiddenButtonsNeverReact) {
  ButtonWithTwin pair = createButtonWithTwin(*app_, *view_, "btn_hint", button_face::smallIcon,
                                             ButtonContent::icon("btn_hint.png", 30), {100, 100});
  // The live button is visible and under the finger, but no handler has been attached to it yet.
  touch(Phase::Began, 100, 100);
  touch(Phase::Ended, 100, 100);
  EXPECT_FALSE(pair.live->isButtonPressed());

  handler_->attach(*pair.live);
  handler_->attach(*pair.twin);
  // Now the live button is hidden and the twin is on show at the same place. Both are attached, so
  // silence here means that neither reacts, not that nobody was listening.
  pair.setEnabled(false);
  touch(Phase::Began, 100, 100);
  touch(Phase::Ended, 100, 100);
  EXPECT_TRUE(actions_.empty());
  EXPECT_EQ(clicks(), 0);

  // Enabling the pair again is enough; the earlier attach still holds.
  pair.setEnabled(true);
  touch(Phase::Began, 100, 100);
  touch(Phase::Ended, 100, 100);
  EXPECT_EQ(actions_, std::vector<std::string>{"btn_hint"});
}

// Without a touch-down on the button there is no focus and no press to resume, so moving onto it
// and releasing there does nothing. This is what separates it from a finger that started on the
// button, slid off and came back.
TEST_F(ButtonTest, FingerThatCameDownElsewherePressesNothing) {
  Button* b = createButton(*app_, *view_, "btn_menu", button_face::smallIcon,
                           ButtonContent::icon("btn_menu.png", 30), {100, 100});
  handler_->attach(*b);
  touch(Phase::Began, 300, 300);
  touch(Phase::Moved, 100, 100);
  touch(Phase::Ended, 100, 100);
  EXPECT_TRUE(actions_.empty());
  EXPECT_EQ(clicks(), 0);
}

TEST_F(ButtonTest, ClickPlaysAtTheMasterVolumeAndNotOnceReleased) {
  Button* b = createButton(*app_, *view_, "btn_menu", button_face::smallIcon,
                           ButtonContent::icon("btn_menu.png", 30), {100, 100});
  handler_->attach(*b);
  // volumeFor(true) gives 0 and volumeFor(false) 0.3. The muted press still plays its click, at
  // volume 0, which is why two sounds are expected below.
  platform_->audio().setVolume(App::volumeFor(true));
  touch(Phase::Began, 100, 100);
  touch(Phase::Ended, 100, 100);
  platform_->audio().setVolume(App::volumeFor(false));
  touch(Phase::Began, 100, 100);
  touch(Phase::Ended, 100, 100);
  const auto sounds = traced("sound");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_NE(sounds[0].value("file", "").find("click.mp3"), std::string::npos);
  // The default of -1 makes an entry without a volume fail the comparison instead of passing as
  // silence.
  EXPECT_FLOAT_EQ(sounds[0].value("volume", -1.0f), 0);
  EXPECT_FLOAT_EQ(sounds[1].value("volume", -1.0f), 0.3f);

  // The handler was built from click_ in SetUp, and releasing the sound here silences it. The
  // press itself must still work: a third action, but no third sound.
  click_.reset();
  touch(Phase::Began, 100, 100);
  touch(Phase::Ended, 100, 100);
  EXPECT_EQ(traced("sound").size(), 2u);
  EXPECT_EQ(actions_.size(), 3u);
}

// The browser's tiles: no click on touch-down, and a drag that leaves the tile vertically goes
// to the list's scroll view.
TEST_F(ButtonTest, VerticalDragOffATileIsHandedToTheScrollView) {
  pf::ScrollViewOptions o;
  o.width = 480;
  o.height = 400;
  auto* list = view_->add<pf::ScrollView>(o);
  // Anchored at its top left corner, the content is 2000 high in a view of 400, so there is
  // something to scroll.
  list->content().add<pf::RectObject>(480, 2000)->setAnchor(0, 0);
  ButtonHandler tiles(*app_, click_, [this](Button& b) { actions_.push_back(b.buttonId()); },
                      {false, list, 10});
  // The tile is centred at (120, 100) and spans x 42.5..197.5 and y 40..160. A move to (300, 105)
  // leaves it sideways at nearly the same height, and one to (120, 200) leaves it through the
  // bottom.
  Button* tile =
      createButton(*app_, list->content(), "tile", {155, 120}, ButtonContent::none(), {120, 100});
  tiles.attach(*tile);

  struct Drag {
    const char* name;
    pf::Point to;
    bool handedOver;
  };
  for (const Drag& d : {Drag{"sideways off the tile", {300, 105}, false},
                        Drag{"down off the tile", {120, 200}, true}}) {
    SCOPED_TRACE(d.name);
    touch(Phase::Began, 120, 100);
    touch(Phase::Moved, d.to.x, d.to.y);
    // Both outcomes are checked by one comparison: the list must hold the focus after the vertical
    // drag and must not hold it after the sideways one.
    EXPECT_EQ(platform_->stage.focus() == list, d.handedOver);
    EXPECT_FALSE(tile->isButtonPressed());
    touch(Phase::Ended, d.to.x, d.to.y);
    EXPECT_TRUE(actions_.empty());
    // The focus must be free again even when it was the list that held it at the release.
    EXPECT_EQ(platform_->stage.focus(), nullptr);
  }
  EXPECT_EQ(clicks(), 0);
}

}  // namespace
}  // namespace bb::test
