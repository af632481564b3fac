// The input and life-cycle events that the platform delivers to the app.
#pragma once

#include <string>

#include "geometry.h"

namespace pf {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  float x = 0, y = 0;            // content coordinates now
  float xStart = 0, yStart = 0;  // content coordinates where the touch began
  int touchId = 0;
  DisplayObject* target = nullptr;  // the object whose listener is being called
};

struct TapEvent {
  float x = 0, y = 0;
  int numTaps = 1;
  DisplayObject* target = nullptr;
};

enum class KeyPhase { Down, Up };

struct KeyEvent {
  std::string keyName;  // "back", "escape", "menu", "[", "]", "0".."9", "a".."z", "return", ...
  KeyPhase phase = KeyPhase::Down;
};

enum class SystemEventType { Start, Suspend, Resume, Exit };

struct SystemEvent {
  SystemEventType type = SystemEventType::Start;
};

// An error that escaped a handler: what the app-wide unhandled-error listener receives.
struct ErrorEvent {
  std::string message;
  std::string stackTrace;
};

}  // namespace pf
