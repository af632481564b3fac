// The platform's core pieces wired together without services, for in-process tests.
#pragma once

#include "engine/clock.h"
#include "engine/content_area.h"
#include "engine/errors.h"
#include "engine/scene_manager.h"
#include "engine/stage.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "fake_text_layout.h"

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
