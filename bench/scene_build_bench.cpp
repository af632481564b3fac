// Start-up to the first drawn browser, and the builds of the browser and the game scene, with
// the shipped resources, in the headless software renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app_run.h"

namespace {

// From nothing to the browser drawn, with the splash's own 2 s of waiting skipped.
void BM_StartupToBrowser(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<bench::AppRun>();
    state.ResumeTiming();
    run->shell->start();
    run->shell->closeSplash();
    run->frameUntilShown("scene.menu");
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToBrowser)->Unit(benchmark::kMillisecond);

// From the splash's end to the browser drawn: what start-up prepared while the splash waited is
// not counted.
void BM_SplashEndToBrowser(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<bench::AppRun>();
    run->shell->start();
    state.ResumeTiming();
    run->shell->closeSplash();
    run->frameUntilShown("scene.menu");
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SplashEndToBrowser)->Unit(benchmark::kMillisecond);

// A tile chosen in the browser until the game scene is drawn, and back to the browser.
void BM_GameSceneAndBackToBrowser(benchmark::State& state) {
  bench::AppRun run;
  run.shell->start();
  run.shell->closeSplash();
  run.frameUntilShown("scene.menu");
  const int puzzle = 3, boxes = 8;
  for (auto _ : state) {
    run.app->vars.puzzle_id = puzzle;
    run.app->vars.pzl_boxes = boxes;
    run.platform->scenes.gotoScene("scene.game");
    run.frameUntilShown("scene.game");
    run.platform->scenes.gotoScene("scene.menu");
    run.frameUntilShown("scene.menu");
  }
}
BENCHMARK(BM_GameSceneAndBackToBrowser)->Unit(benchmark::kMillisecond);

}  // namespace
