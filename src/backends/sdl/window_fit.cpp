// Fitting the first window into the room the screen gives it.
#include "window_fit.h"

#include <algorithm>

namespace pf {

WindowSize fitWindow(WindowSize wanted, WindowSize room) {
  if (room.width <= 0 || room.height <= 0 || wanted.width <= 0 || wanted.height <= 0) return wanted;
  if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
  // In whole numbers: the side that limits takes its room exactly, the other is rounded down,
  // so that the window never pokes out (a scale of 0.96 in floating point gives 767.999...).
  const long long w = wanted.width, h = wanted.height;
  if (room.width * h <= room.height * w)
    return {room.width, std::max(1, static_cast<int>(room.width * h / w))};
  return {std::max(1, static_cast<int>(room.height * w / h)), room.height};
}

}  // namespace pf
