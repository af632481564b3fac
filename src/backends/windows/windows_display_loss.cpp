// Windows has no display connection to lose: a window's end comes to the loop as SDL's quit
// event, which runs the app's exit. The watch has nothing to install.
#include "backends/desktop/display_loss.h"

namespace pf::sdl {

DisplayLossWatch::DisplayLossWatch(std::function<void()>) {}

DisplayLossWatch::~DisplayLossWatch() = default;

}  // namespace pf::sdl
