// Whether the stage destroys one display object while the watch lives: a screen built anew may
// put its objects where the old ones were, so an address compared afterwards proves nothing.
#pragma once

#include "engine/display_object.h"
#include "engine/stage.h"

namespace bb {

class DestroyWatch {
 public:
  DestroyWatch(pf::Stage& stage, const pf::DisplayObject* object) : stage_(stage) {
    handle_ = stage.addDestroyObserver([this, object](pf::DisplayObject& gone) {
      if (&gone == object) destroyed_ = true;
    });
  }
  ~DestroyWatch() { stage_.removeDestroyObserver(handle_); }
  DestroyWatch(const DestroyWatch&) = delete;
  DestroyWatch& operator=(const DestroyWatch&) = delete;

  bool destroyed() const { return destroyed_; }

 private:
  pf::Stage& stage_;
  int handle_ = 0;
  bool destroyed_ = false;
};

}  // namespace bb
