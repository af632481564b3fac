// The size of the first window: as asked where the screen has room, else scaled down to fit.
#pragma once

namespace pf {

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// wanted where it fits in room (the display's usable area less the window's decorations);
// otherwise the largest size of wanted's aspect ratio that does, never below one pixel a side.
// Room that is unknown (zero or less on a side) leaves wanted as it is.
WindowSize fitWindow(WindowSize wanted, WindowSize room);

}  // namespace pf
