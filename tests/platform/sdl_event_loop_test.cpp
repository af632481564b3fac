// The window loop's input: SDL mouse, keys, text input and window events as the app sees them.
#include "backends/sdl/sdl_event_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scroll_view.h"
#include "engine/shapes.h"
#include "engine/text_field.h"
#include "platform/platform.h"
#include "scratch_dir.h"
#include "test_platform.h"

namespace pf {
namespace {

// A platform on a 960 x 1600 screen (two pixels per content unit) with its loop.
struct Window {
  Window() {
    Options options;
    options.width = 960;
    options.height = 1600;
    // One scratch directory serves all three roles, and as the first member it is destroyed last,
    // after the platform that uses it.
    options.documentsDir = options.tempDir = options.resourcesDir = dir.path();
    platform = makeTestPlatform(options);
    loop = std::make_unique<SdlEventLoop>(*platform);
    // The listeners capture this, so a Window has to stay where it was built.
    keyListener = platform->input.addKeyListener([this](const KeyEvent& e) {
      keys.push_back(e.keyName + (e.phase == KeyPhase::Down ? " down" : " up"));
      return false;
    });
    systemListener = platform->input.addSystemListener([this](const SystemEvent& e) {
      // Kept as int so that a failed comparison prints readable numbers.
      systems.push_back(static_cast<int>(e.type));
      return false;
    });
  }

  // Queues a mouse event at a position in window pixels. The helpers are static because SDL's
  // event queue belongs to the process, not to a Window; a test sees the effect only after the
  // next iterate().
  static void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  // Only the key code is filled in; the scancode and modifiers stay zero. The default is a press,
  // so a release has to be asked for.
  static void key(SDL_Keycode sym, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  }
  static void text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL's text buffer has a fixed size: longer text would be cut, but still terminated.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
  // The two data fields carry the new size for a size change; the other events pushed here leave
  // them zero.
  static void window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w;
    e.window.data2 = h;
    SDL_PushEvent(&e);
  }

  ::test::ScratchDir dir;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<SdlEventLoop> loop;
  std::vector<std::string> keys;
  std::vector<int> systems;
  // Declared last so that they are destroyed first, while the platform they were registered with
  // still exists.
  Registration keyListener, systemListener;
};

TEST(SdlEventLoop, MouseIsOneFingerInContentCoordinates) {
  Window w;
  auto* button = w.platform->stage.root().add<RectObject>(100, 40);
  button->setPosition(240, 400);
  std::vector<std::pair<int, Point>> touches;
  int taps = 0;
  button->addTouchListener([&](const TouchEvent& e) {
    touches.push_back({static_cast<int>(e.phase), {e.x, e.y}});
    return true;
  });
  // The comma expression counts the tap and then returns true.
  button->addTapListener([&](const TapEvent&) { return ++taps, true; });

  Window::mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: no touch
  Window::mouse(SDL_MOUSEBUTTONDOWN, 480, 800);
  Window::mouse(SDL_MOUSEMOTION, 484, 806);
  Window::mouse(SDL_MOUSEBUTTONUP, 484, 806);
  ASSERT_TRUE(w.loop->iterate());
  // Began, moved and ended; the motion before the press added nothing. The indexing below needs
  // all three.
  ASSERT_EQ(touches.size(), 3u);
  EXPECT_EQ(touches[0].first, static_cast<int>(TouchPhase::Began));
  EXPECT_EQ(touches[0].second.x, 240);
  EXPECT_EQ(touches[0].second.y, 400);
  EXPECT_EQ(touches[2].first, static_cast<int>(TouchPhase::Ended));
  // Pixels are halved: 484 / 2 = 242 and 806 / 2 = 403. The finger moved 2 and 3 units from the
  // press, and the release still counts as a tap.
  EXPECT_EQ(touches[2].second.x, 242);
  EXPECT_EQ(touches[2].second.y, 403);
  EXPECT_EQ(taps, 1);
}

TEST(SdlEventLoop, TheWheelTurnsTheScrollViewUnderThePointer) {
  Window w;
  ScrollViewOptions o;
  o.width = 480;
  o.height = 400;
  auto* view = w.platform->stage.root().add<ScrollView>(o);
  // Content of 4000 units in a view of 400 leaves ample room to scroll, so no edge cuts the
  // distances checked below. The zero anchor puts its top left corner at the origin.
  view->content().add<RectObject>(480, 4000)->setAnchor(0, 0);
  auto wheel = [](float y, Uint32 direction, int pixelY) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // SDL reports the turn both as a fraction and in whole steps, so both fields are filled.
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = direction;
    e.wheel.mouseX = 100;
    e.wheel.mouseY = pixelY;
    SDL_PushEvent(&e);
  };
  auto settle = [&] {
    // iterate() comes before isMoving() in the condition, so the queued wheel event is read before
    // the view is asked. The limit of 100 rounds of 5 ms keeps a view that does not come to rest
    // from hanging the test.
    for (int i = 0; i < 100 && w.loop->iterate() && view->isMoving(); ++i) SDL_Delay(5);
  };
  wheel(-2, SDL_MOUSEWHEEL_NORMAL, 200);  // pixels: content y 100, inside the view
  settle();
  // Two steps make 140 units, 70 for each, and scrolling down is negative.
  EXPECT_FLOAT_EQ(view->scrollY(), -140);
  wheel(-1, SDL_MOUSEWHEEL_FLIPPED, 200);  // a flipped wheel turned towards the user
  settle();
  // Flipped, the -1 counts as +1, which takes one step back: -140 + 70 = -70.
  EXPECT_FLOAT_EQ(view->scrollY(), -70);
  wheel(-1, SDL_MOUSEWHEEL_NORMAL, 1200);  // content y 600: below the view
  settle();
  EXPECT_FLOAT_EQ(view->scrollY(), -70);
}

TEST(SdlEventLoop, KeysByNameAndBackspaceEditsAFocusedField) {
  Window w;
  for (SDL_Keycode k :
       {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_MENU, SDLK_LEFTBRACKET, SDLK_7, SDLK_q, SDLK_F5})
    Window::key(k);
  Window::key(SDLK_ESCAPE, SDL_KEYUP);
  ASSERT_TRUE(w.loop->iterate());
  // Seven keys were pressed but only six presses are listed: F5 gives no event. Backspace arrives
  // under the name "back".
  EXPECT_EQ(w.keys, (std::vector<std::string>{"escape down", "back down", "menu down", "[ down",
                                              "7 down", "q down", "escape up"}));

  auto* field = w.platform->stage.root().add<TextField>(200, 40);
  std::vector<std::string> edits;
  std::string submitted;
  field->setInputListener([&](const TextInputEvent& e) {
    if (e.phase == TextInputPhase::Editing) edits.push_back(e.text);
    if (e.phase == TextInputPhase::Submitted) submitted = e.text;
  });
  // This only asks for the keyboard. SDL's text input is still off until the loop has run once
  // more.
  field->requestKeyboard();
  ASSERT_TRUE(w.loop->iterate());  // the loop turns SDL's text input on
  EXPECT_TRUE(SDL_IsTextInputActive());
  // Drops the keys from before the field had focus, so the last comparison sees only what passes
  // it by.
  w.keys.clear();
  Window::key(SDLK_4);  // arrives as text input instead
  Window::text("4");
  Window::text("2");
  Window::key(SDLK_BACKSPACE);
  Window::key(SDLK_RETURN);
  Window::key(SDLK_ESCAPE);
  ASSERT_TRUE(w.loop->iterate());
  // The digit's key press adds no second "4"; the last entry is backspace cutting "42" back to
  // "4".
  EXPECT_EQ(edits, (std::vector<std::string>{"4", "42", "4"}));
  EXPECT_EQ(submitted, "4");
  // Backspace and return were used up by the field, while escape still reaches the key listener.
  EXPECT_EQ(w.keys, (std::vector<std::string>{"escape down"}));

  field->dismissKeyboard();
  ASSERT_TRUE(w.loop->iterate());
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST(SdlEventLoop, WindowEventsBecomeAppEventsAndNewContentAreas) {
  Window w;
  Window::window(SDL_WINDOWEVENT_MINIMIZED);
  // The second minimize must not suspend again: just one Suspend is expected below.
  Window::window(SDL_WINDOWEVENT_MINIMIZED);
  Window::window(SDL_WINDOWEVENT_RESTORED);
  Window::window(SDL_WINDOWEVENT_SIZE_CHANGED, 1080, 2400);
  ASSERT_TRUE(w.loop->iterate());
  EXPECT_EQ(w.systems, (std::vector<int>{static_cast<int>(SystemEventType::Suspend),
                                         static_cast<int>(SystemEventType::Resume)}));
  // Until the size settles, the layout of 480 x 800 is fitted into the taller screen, centred.
  const ContentArea& area = w.platform->stage.contentArea();
  EXPECT_EQ(area.pixelWidth, 1080);
  // The smaller ratio wins, so that all of the layout fits: 1080 / 480 = 2.25 against 2400 / 800 =
  // 3.
  EXPECT_EQ(area.scale, 2.25f);
  EXPECT_EQ(area.actualWidth, 480);
  EXPECT_EQ(area.actualHeight, 800);
  EXPECT_EQ(area.originX, 0);
  // The layout takes 800 * 2.25 = 1800 of 2400 pixels, and half of the 600 left over lies above
  // it.
  EXPECT_EQ(area.originY, 300);
  std::vector<Point> touches;
  auto* button = w.platform->stage.root().add<RectObject>(100, 40);
  button->setPosition(240, 400);
  button->addTouchListener([&](const TouchEvent& e) {
    return touches.push_back({e.x, e.y}), true;
  });
  // The bar comes off before scaling: 540 / 2.25 = 240 and (1200 - 300) / 2.25 = 400, the button's
  // position.
  Window::mouse(SDL_MOUSEBUTTONDOWN, 540, 1200);
  Window::mouse(SDL_MOUSEBUTTONUP, 540, 1200);
  ASSERT_TRUE(w.loop->iterate());
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].x, 240);
  EXPECT_EQ(touches[0].y, 400) << "the bar above the content is not part of it";

  // Wider again: bars left and right.
  Window::window(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 1200);
  ASSERT_TRUE(w.loop->iterate());
  EXPECT_EQ(w.platform->stage.contentArea().scale, 1.5f);
  // Now the height limits the scale, 1200 / 800 = 1.5. The layout is 480 * 1.5 = 720 pixels wide,
  // which leaves (1600 - 720) / 2 = 440 on each side.
  EXPECT_EQ(w.platform->stage.contentArea().originX, 440);
  EXPECT_EQ(w.platform->stage.contentArea().originY, 0);
  // Settled, the content area reaches every edge of the new window.
  w.loop->skipAhead(ScreenFollower::kSettleMs);
  ASSERT_TRUE(w.loop->iterate());
  EXPECT_EQ(w.platform->stage.contentArea().originX, 0);
  // The scale stays at 1.5 and the area grows instead, from 480 to about 1066.7 units.
  EXPECT_FLOAT_EQ(w.platform->stage.contentArea().actualWidth, 1600 / 1.5f);

  Window::window(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(w.loop->iterate());
  EXPECT_EQ(w.systems.back(), static_cast<int>(SystemEventType::Exit));
  EXPECT_EQ(w.loop->exitStatus(), 0);
}

TEST(SdlEventLoop, QuitRequestEndsTheLoopAndIdleWaitFollowsTimers) {
  Window w;
  ASSERT_TRUE(w.loop->iterate());
  // The wait is optional: a value is the longest sleep in milliseconds, while an empty one means
  // only an event can bring work.
  EXPECT_TRUE(w.loop->idleWaitMs()) << "a frame is wanted: wait only until it is due";
  w.platform->stage.markDrawn();  // what a renderer would do after drawing it
  EXPECT_FALSE(w.loop->idleWaitMs()) << "nothing to do: sleep until an event";
  const Timer later = w.platform->timers.performWithDelay(5000, [&](const TimerEvent&) {});
  const auto wait = w.loop->idleWaitMs();
  ASSERT_TRUE(wait);
  // A range, because real time passes between starting the timer and asking.
  EXPECT_GT(*wait, 4000);
  EXPECT_LE(*wait, 5000);

  const Registration quitKey = w.platform->input.addKeyListener([&](const KeyEvent&) {
    w.platform->device().requestQuit();
    return true;
  });
  Window::key(SDLK_ESCAPE);
  // The same iterate() that delivers the key already reports the end; no further round is needed.
  EXPECT_FALSE(w.loop->iterate());
  EXPECT_EQ(w.loop->exitStatus(), 0);
}

TEST(SdlEventLoop, SkippingAheadFiresTheTimersDueMeanwhileAndNeverGoesBack) {
  Window w;
  ASSERT_TRUE(w.loop->iterate());
  const double epoch = w.platform->clock.epochSeconds();
  int ticks = 0;
  // The final 0 repeats without end, as the thousands of ticks expected below show.
  const Timer tick = w.platform->timers.performWithDelay(
      1000, [&](const TimerEvent&) { ++ticks; }, 0);
  for (const long long back : {0LL, -5000LL}) w.loop->skipAhead(back);
  ASSERT_TRUE(w.loop->iterate());
  EXPECT_EQ(ticks, 0) << "no time skipped";

  // Real time passes too, well under a second of it.
  w.loop->skipAhead(30'000);
  ASSERT_TRUE(w.loop->iterate());
  // Taking the -5000 off would leave about 25 ticks. The tolerance of one allows for real time
  // passing.
  EXPECT_NEAR(ticks, 30, 1) << "the skip back was not taken off";
  EXPECT_GE(w.platform->clock.nowMs(), 30'000);
  EXPECT_NEAR(w.platform->clock.epochSeconds() - epoch, 30, 1) << "Unix time moves with it";
  // An hour at most at once: a repeating timer fires once per period skipped.
  w.loop->skipAhead(10 * 3'600'000LL);
  ASSERT_TRUE(w.loop->iterate());
  // Ten hours were asked for, but one hour's 3600 ticks are added to the 30 from before, not
  // 36,000.
  EXPECT_NEAR(ticks, 30 + 3600, 1);
}

// Counts the frames the loop draws and the exposures it passes on; draws nothing, but marks
// the stage drawn as a renderer does.
struct CountingRenderer : Renderer {
  explicit CountingRenderer(Stage& stage) : stage_(stage) {}
  // Without markDrawn() the stage would go on wanting a frame, and the idle checks in the tests
  // would fail.
  void draw(const Stage&) override {
    ++frames;
    stage_.markDrawn();
  }
  bool captureScreen(const Stage&, const std::string&) override { return false; }
  bool captureObject(const DisplayObject&, const std::string&) override { return false; }
  void exposed() override { ++exposures; }
  int frames = 0, exposures = 0;

 private:
  Stage& stage_;
};

TEST(SdlEventLoop, AnUncoveredWindowGetsOneFrameThoughNothingChanged) {
  Window w;
  CountingRenderer renderer{w.platform->stage};
  // The platform gets a plain pointer to a local that is destroyed before the Window, so each test
  // sets it back to null at its end.
  w.platform->renderer = &renderer;
  ASSERT_TRUE(w.loop->iterate());
  ASSERT_EQ(renderer.frames, 1) << "the first frame";
  // Longer than a frame, so the missing second frame cannot be put down to the loop waiting for
  // its next slot.
  SDL_Delay(20);
  ASSERT_TRUE(w.loop->iterate());
  EXPECT_EQ(renderer.frames, 1) << "nothing changed, nothing uncovered";

  Window::window(SDL_WINDOWEVENT_EXPOSED);
  ASSERT_TRUE(w.loop->iterate());
  EXPECT_EQ(renderer.exposures, 1);
  EXPECT_EQ(renderer.frames, 2);
  EXPECT_FALSE(w.loop->idleWaitMs()) << "then idle again";
  w.platform->renderer = nullptr;
}

TEST(SdlEventLoop, ATapIsDrawnAtOnceUnlessAFrameWentOutLessThanAFrameAgo) {
  Window w;
  CountingRenderer renderer{w.platform->stage};
  w.platform->renderer = &renderer;
  auto* button = w.platform->stage.root().add<RectObject>(100, 40);
  button->setPosition(240, 400);
  button->addTapListener([&](const TapEvent&) {
    // The new colour is what makes the stage want a frame; a tap alone changes nothing to draw.
    button->setFill(Color::rgb255(200, 10, 10));
    return true;
  });
  ASSERT_TRUE(w.loop->iterate());
  ASSERT_EQ(renderer.frames, 1) << "the first frame";
  SDL_Delay(20);
  // A press, a step that draws nothing, then the release a moment later: its frame goes out now,
  // not a frame after that step.
  Window::mouse(SDL_MOUSEBUTTONDOWN, 480, 800);
  ASSERT_TRUE(w.loop->iterate());
  EXPECT_EQ(renderer.frames, 1);
  Window::mouse(SDL_MOUSEBUTTONUP, 480, 800);
  ASSERT_TRUE(w.loop->iterate());
  EXPECT_EQ(renderer.frames, 2);
  EXPECT_FALSE(w.loop->idleWaitMs()) << "drawn: nothing left to do";

  // A second tap right after that frame waits for the next slot, about a frame later.
  Window::mouse(SDL_MOUSEBUTTONDOWN, 480, 800);
  Window::mouse(SDL_MOUSEBUTTONUP, 480, 800);
  // The first tap already left the button in the listener's colour, so another colour is set to
  // make sure there is something to draw.
  button->setFill(Color::rgb255(10, 200, 10));
  ASSERT_TRUE(w.loop->iterate());
  EXPECT_EQ(renderer.frames, 2);
  const auto wait = w.loop->idleWaitMs();
  ASSERT_TRUE(wait);
  EXPECT_GT(*wait, 0);
  // A frame at 60 per second lasts 16.7 ms, rounded up to 17.
  EXPECT_LE(*wait, 17);
  // Sleeping just as long as the loop asked must be enough for the frame to go out.
  SDL_Delay(*wait);
  ASSERT_TRUE(w.loop->iterate());
  EXPECT_EQ(renderer.frames, 3);
  w.platform->renderer = nullptr;
}

}  // namespace
}  // namespace pf
