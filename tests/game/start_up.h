// Start-up as the shell runs it, in-process: the first load, the puzzle order, the app's scenes.
#pragma once

#include <cstdint>

#include "app.h"
#include "mod/puzzle_order.h"
#include "platform/platform.h"
#include "scene/scenes.h"

namespace bb::test {

inline void startUp(App& app, uint64_t seed, pf::ContentArea area) {
  pf::Platform& pf = app.pf;
  pf.stage.setContentArea(area);
  pf.random.setSeed(seed);
  app.loadVars();
  auto settings = pf.store.load("settings.json");
  puzzleOrder(app, settings ? &*settings : nullptr, app.puzzles);
  pf.scenes.setRecycleOnSceneChange(true);
  registerScenes(app);
}

}  // namespace bb::test
