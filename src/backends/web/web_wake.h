// The web run's loop sleeps while nothing changes; what happens outside it wakes it.
#pragma once

namespace pf::web {

// Asks for a loop iteration at the next animation frame: an HTTP request completed or the page's
// dialog was answered. Input wakes the loop by itself.
void wakeLoop();

}  // namespace pf::web
