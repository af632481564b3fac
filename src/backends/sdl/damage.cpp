// Collecting the changed rectangles of a frame.
#include "damage.h"

namespace pf::sdl {

namespace {

// Beyond this many separate rectangles their common bounds is painted instead: each one costs
// a walk over the frame's list.
constexpr size_t kMaxRects = 12;

bool touch(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

void Damage::add(const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  SDL_Rect merged = r;
  // A merge can make the rectangle reach others: look again until nothing touches it.
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t i = 0; i < rects_.size(); ++i) {
      if (!touch(rects_[i], merged)) continue;
      SDL_UnionRect(&rects_[i], &merged, &merged);
      rects_.erase(rects_.begin() + static_cast<long>(i));
      grew = true;
      break;
    }
  }
  rects_.push_back(merged);
  if (rects_.size() > kMaxRects) {
    SDL_Rect all = rects_.front();
    for (const SDL_Rect& o : rects_) SDL_UnionRect(&all, &o, &all);
    rects_.assign(1, all);
  }
}

void Damage::addAll(const SDL_Rect& bounds) { rects_.assign(1, bounds); }

long long Damage::area() const {
  long long a = 0;
  for (const SDL_Rect& r : rects_) a += static_cast<long long>(r.w) * r.h;
  return a;
}

}  // namespace pf::sdl
