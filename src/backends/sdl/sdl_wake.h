// The desktop loop sleeps in SDL until an event; what happens off the event thread wakes it.
#pragma once

namespace pf::sdl {

// Wakes a running window loop for an iteration now (an HTTP request completed); from any thread,
// and nothing when no window loop runs.
void wakeEventLoop();

}  // namespace pf::sdl
