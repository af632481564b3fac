// Key and app-event listeners: each one called, guarded, in the order added.
#include "input.h"

#include <algorithm>

#include "errors.h"

namespace pf {

namespace {

// Calls every listener of a copy of the list, so that listeners added or removed meanwhile
// change only the next dispatch.
template <class Listeners, class Event>
bool dispatchAll(ErrorSink& errors, const Listeners& listeners, const Event& event) {
  const Listeners snapshot = listeners;
  bool handled = false;
  for (const auto& [handle, fn] : snapshot)
    errors.guard([&, &fn = fn] {
      if (fn(event)) handled = true;
    });
  return handled;
}

}  // namespace

Registration Input::addKeyListener(KeyListener listener) {
  const int handle = next_++;
  keys_.emplace_back(handle, std::move(listener));
  return Registration([this, handle] { removeListener(handle); });
}

Registration Input::addSystemListener(SystemListener listener) {
  const int handle = next_++;
  systems_.emplace_back(handle, std::move(listener));
  return Registration([this, handle] { removeListener(handle); });
}

void Input::removeListener(int handle) {
  std::erase_if(keys_, [&](const auto& l) { return l.first == handle; });
  std::erase_if(systems_, [&](const auto& l) { return l.first == handle; });
}

bool Input::dispatchKey(const KeyEvent& event) { return dispatchAll(errors_, keys_, event); }

bool Input::dispatchSystem(const SystemEvent& event) {
  return dispatchAll(errors_, systems_, event);
}

}  // namespace pf
