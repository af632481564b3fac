// Key and app-event listeners: several of each, all called, in the order added.
#pragma once

#include <functional>
#include <vector>

#include "events.h"
#include "registration.h"

namespace pf {

class ErrorSink;

class Input {
 public:
  using KeyListener = std::function<bool(const KeyEvent&)>;
  using SystemListener = std::function<bool(const SystemEvent&)>;
  explicit Input(ErrorSink& errors) : errors_(errors) {}

  // Each listener is called while its handle lives. Dropping the handle from inside a listener
  // takes effect after the current dispatch.
  [[nodiscard]] Registration addKeyListener(KeyListener listener);
  [[nodiscard]] Registration addSystemListener(SystemListener listener);

  // Every listener is called (each guarded); true when any answered handled.
  bool dispatchKey(const KeyEvent& event);
  bool dispatchSystem(const SystemEvent& event);

 private:
  void removeListener(int handle);
  ErrorSink& errors_;
  int next_ = 1;
  std::vector<std::pair<int, KeyListener>> keys_;
  std::vector<std::pair<int, SystemListener>> systems_;
};

}  // namespace pf
