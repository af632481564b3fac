// Which way the screen is turned: the scenes lay out upright screens in rows and screens wider
// than tall with their parts side by side.
#pragma once

#include "mod/vars.h"

namespace bb {

inline bool isLandscape(const Vars& v) { return v.deviceWidth > v.deviceHeight; }

}  // namespace bb
