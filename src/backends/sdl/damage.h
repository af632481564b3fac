// The parts of the target to paint again: a few rectangles, overlapping ones merged.
#pragma once

#include <SDL.h>

#include <vector>

namespace pf::sdl {

class Damage {
 public:
  // Adds r (nothing when empty), merged with every rectangle it overlaps or touches.
  void add(const SDL_Rect& r);
  // Everything inside bounds, as one rectangle.
  void addAll(const SDL_Rect& bounds);
  const std::vector<SDL_Rect>& rects() const { return rects_; }
  bool empty() const { return rects_.empty(); }
  long long area() const;
  void clear() { rects_.clear(); }

 private:
  std::vector<SDL_Rect> rects_;
};

}  // namespace pf::sdl
