// CPU of what a player does most, headless with the software renderer, every frame drawn as the
// loop draws it: a cell tap, a popup opening, a puzzle opening.
#include <benchmark/benchmark.h>

#include <string>

#include "app_run.h"

namespace {

// The game scene of an 8 x 8 puzzle with nothing over the board.
void openBoard(bench::AppRun& run) {
  run.startToBrowser();
  run.openPuzzle(3, 8);
  if (run.tap("popup_explanation_btn_close")) run.framesUntilStill("scene.game");
}

// One tap on a cell and the frames until the screen is still again; the cells taken in turn,
// so that each tap changes its cell.
void BM_CellTap(benchmark::State& state) {
  bench::AppRun run;
  openBoard(run);
  int cell = 0;
  for (auto _ : state) {
    if (!run.tap("cell_" + std::to_string(cell % 64 + 1))) {
      state.SkipWithError("no cell to tap");
      return;
    }
    run.framesUntilStill("scene.game");
    ++cell;
  }
}
BENCHMARK(BM_CellTap)->Unit(benchmark::kMillisecond);

// The help popup opened from the game until it stands still (its 12 frames of sliding in);
// closing it again is not measured.
void BM_PopupOpen(benchmark::State& state) {
  bench::AppRun run;
  openBoard(run);
  for (auto _ : state) {
    if (!run.tap("btn_explanation")) {
      state.SkipWithError("no help button");
      return;
    }
    run.framesUntilStill("scene.game");
    state.PauseTiming();
    run.tap("popup_explanation_btn_close");
    run.framesUntilStill("scene.game");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PopupOpen)->Unit(benchmark::kMillisecond);

// A puzzle chosen in the browser until its game scene stands still, every frame drawn; going
// back to the browser is not measured.
void BM_PuzzleOpen(benchmark::State& state) {
  bench::AppRun run;
  openBoard(run);
  run.platform->scenes.gotoScene("scene.menu");
  run.framesUntilStill("scene.menu");
  for (auto _ : state) {
    run.openPuzzle(3, 8);
    state.PauseTiming();
    run.platform->scenes.gotoScene("scene.menu");
    run.framesUntilStill("scene.menu");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PuzzleOpen)->Unit(benchmark::kMillisecond);

}  // namespace
