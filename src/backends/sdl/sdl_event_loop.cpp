// SDL events turned into touches, keys, text input and app events; real time into steps.
#include "sdl_event_loop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/text_field.h"
#include "platform/key_routing.h"
#include "platform/platform.h"
#include "sdl_wake.h"

namespace pf {

namespace {

constexpr long long kFrameUs = 1000000 / 60;

// The event type that wakes the loop, registered while a loop exists (0: none does).
std::atomic<Uint32> wakeType{0};

int ceilMs(long long us) { return static_cast<int>((std::max(0LL, us) + 999) / 1000); }

// The key names the app listens for; nothing for the keys it has no use for.
std::optional<std::string> keyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return "escape";
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return "back";
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return "menu";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "return";
    case SDLK_LEFTBRACKET:
      return "[";
    case SDLK_RIGHTBRACKET:
      return "]";
    default:
      break;
  }
  if ((key >= SDLK_0 && key <= SDLK_9) || (key >= SDLK_a && key <= SDLK_z))
    return std::string(1, static_cast<char>(key));
  return std::nullopt;
}

// Keys that type a character: while a text field has the keyboard they arrive as text input.
bool typesText(const std::string& name) { return name.size() == 1; }

}  // namespace

SdlEventLoop::SdlEventLoop(Platform& platform, bool browserDriven)
    : platform_(platform),
      startedAt_(std::chrono::steady_clock::now()),
      browserDriven_(browserDriven) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const std::string text = std::string("SDL video: ") + SDL_GetError() + "\n";
    std::fputs(text.c_str(), stderr);
  }
  // SDL starts with text input on; it follows the text field's keyboard instead.
  SDL_StopTextInput();
  const Uint32 type = SDL_RegisterEvents(1);
  if (type != static_cast<Uint32>(-1)) wakeType = type;
}

SdlEventLoop::~SdlEventLoop() {
  wakeType = 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void sdl::wakeEventLoop() {
  SDL_Event event{};
  event.type = wakeType;
  if (event.type != 0) SDL_PushEvent(&event);
}

long long SdlEventLoop::elapsedUs() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               startedAt_)
             .count() +
         skippedUs_;
}

void SdlEventLoop::skipAhead(long long ms) {
  // Walked a second at a time, as running time would pass: every timer fires as it would have
  // (a repeating one once per period), where one jump would count as a frozen spell. An hour at
  // most per call keeps that bounded.
  constexpr long long kMaxMs = 3'600'000;
  constexpr long long kStepMs = 1000;
  for (long long left = std::min(ms, kMaxMs); left > 0 && !ended(); left -= kStepMs) {
    skippedUs_ += std::min(left, kStepMs) * 1000;
    platform_.step(elapsedUs() / 1000);
  }
}

bool SdlEventLoop::ended() {
  if (!exitStatus_) exitStatus_ = platform_.endStatus();
  return exitStatus_.has_value();
}

bool SdlEventLoop::iterate() {
  // Handlers read the clock (a transition starts now): after an idle wait it must be moved on
  // before the waiting events run, or they would start in the past.
  platform_.clock.advanceTo(elapsedUs() / 1000);
  if (!ended() && platform_.takeExitSignal()) system(SystemEventType::Exit);
  SDL_Event event;
  while (!ended() && SDL_PollEvent(&event)) handle(event);
  if (ended()) return false;
  const long long nowUs = elapsedUs();
  // Presents are a frame apart at least; steps that draw nothing do not count, so the frame that
  // shows an input's effect goes out at once unless one went out less than a frame ago. While a
  // frame waits for its slot, the step waits with it.
  const bool slotFree = browserDriven_ || !lastPresentUs_ || nowUs - *lastPresentUs_ >= kFrameUs;
  if (slotFree || !platform_.wantsFrame()) {
    const long long nowMs = nowUs / 1000;
    platform_.clock.advanceTo(nowMs);
    platform_.step(nowMs);
    if (slotFree && platform_.wantsFrame() && platform_.renderer) {
      platform_.renderer->draw(platform_.stage);
      lastPresentUs_ = nowUs;
    }
  }
  platform_.store.syncRenames();
  syncTextInput();
  return !ended();
}

std::optional<int> SdlEventLoop::idleWaitMs() const {
  const long long nowUs = elapsedUs();
  if (platform_.wantsFrame()) {
    if (browserDriven_ || !lastPresentUs_) return 0;
    return ceilMs(*lastPresentUs_ + kFrameUs - nowUs);
  }
  // HTTP completions wake the loop themselves (wakeEventLoop, or the browser's on the web).
  if (auto due = platform_.timers.nextDue()) return ceilMs(*due * 1000 - nowUs);
  return std::nullopt;
}

int SdlEventLoop::run() {
  while (iterate()) {
    const std::optional<int> wait = idleWaitMs();
    if (!wait)
      SDL_WaitEvent(nullptr);
    else if (*wait > 0)
      SDL_WaitEventTimeout(nullptr, *wait);
  }
  return exitStatus();
}

void SdlEventLoop::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        touch(TouchPhase::Began, event.button.x, event.button.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_) touch(TouchPhase::Moved, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        touch(TouchPhase::Ended, event.button.x, event.button.y);
      }
      break;
    case SDL_MOUSEWHEEL:
      wheel(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(event);
      break;
    case SDL_TEXTINPUT:
      if (TextField* field = platform_.stage.focusedTextField()) {
        platform_.errors.guard([&] { field->typeText(event.text.text); });
      }
      break;
    case SDL_WINDOWEVENT:
      handleWindow(event);
      break;
    case SDL_QUIT:
      system(SystemEventType::Exit);
      break;
    default:
      break;
  }
  platform_.stage.collectGarbage();
}

void SdlEventLoop::touch(TouchPhase phase, int pixelX, int pixelY) {
  const Point p = platform_.stage.contentArea().toContent(pixelX, pixelY);
  platform_.errors.guard([&] { platform_.stage.dispatchTouch(phase, p); });
}

// Wheel notches count positive away from the user whatever the system's scroll direction.
void SdlEventLoop::wheel(const SDL_Event& event) {
  const SDL_MouseWheelEvent& w = event.wheel;
  const float notches =
      (w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) * (w.preciseY != 0 ? w.preciseY : w.y);
  if (notches == 0) return;
  const Point p = platform_.stage.contentArea().toContent(w.mouseX, w.mouseY);
  platform_.errors.guard([&] { platform_.stage.dispatchWheel(p, notches); });
}

void SdlEventLoop::handleKey(const SDL_Event& event) {
  if (event.key.repeat) return;
  const std::optional<std::string> name = keyName(event.key.keysym.sym);
  if (!name || (textInput_ && typesText(*name))) return;
  routeKey(platform_, KeyEvent{*name, event.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up});
}

void SdlEventLoop::handleWindow(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!suspended_) system(SystemEventType::Suspend);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (suspended_) system(SystemEventType::Resume);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      system(SystemEventType::Exit);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // Uncovered: the next frame shows the whole window again, though nothing changed.
      if (platform_.renderer) platform_.renderer->exposed();
      platform_.stage.invalidate();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      platform_.screen.resized(event.window.data1, event.window.data2);
      break;
    default:
      break;
  }
}

void SdlEventLoop::system(SystemEventType systemType) {
  if (systemType == SystemEventType::Suspend) suspended_ = true;
  if (systemType == SystemEventType::Resume) suspended_ = false;
  platform_.input.dispatchSystem(SystemEvent{systemType});
  if (systemType == SystemEventType::Exit && !ended()) exitStatus_ = 0;
}

void SdlEventLoop::syncTextInput() {
  const bool wanted = platform_.stage.focusedTextField() != nullptr;
  if (wanted == textInput_) return;
  textInput_ = wanted;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace pf
