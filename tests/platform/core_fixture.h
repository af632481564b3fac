// The platform's core pieces wired together without services, for in-process tests.
#pragma once

#include "fake_text_layout.h"
#include "platform/clock.h"
#include "platform/content_area.h"
#include "platform/errors.h"
#include "platform/scene_manager.h"
#include "platform/stage.h"
#include "platform/timers.h"
#include "platform/transitions.h"

namespace pf::test {

// Members in the platform's order, so that they are torn down as the platform tears them down.
struct Core {
  Clock clock;
  ErrorSink errors;
  FakeTextLayout textLayout;
  Stage stage{textLayout, ContentArea::forScreen(480, 800)};
  Timers timers{clock, errors};
  Transitions transitions{stage, clock, errors};
  SceneManager scenes{stage, transitions, errors};

  // One frame's work at ms, in the loop's order, without the services.
  void stepTo(long long ms) {
    clock.advanceTo(ms);
    timers.update(ms);
    scenes.applyPending();
    transitions.update(ms);
    stage.collectGarbage();
    scenes.releaseRemoved();
  }
};

}  // namespace pf::test
