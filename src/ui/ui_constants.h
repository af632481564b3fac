// The look the screens share: the tones and opacities that buttons, tabs and tiles draw with.
#pragma once

#include "engine/geometry.h"

namespace bb {

// The outline of a button's and a tile's layers.
inline constexpr pf::Color kBlack{0, 0, 0, 1};
// A picture's or a label's translucent black shadow under a live button, a tab and a tile.
inline constexpr float kShadowAlpha = 0.35f;

}  // namespace bb
