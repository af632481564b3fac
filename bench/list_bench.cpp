// The browser's costs as the puzzle list grows: the shipped puzzles repeated with new ids to
// 480, 4,800 and 48,000, in a temporary copy of the resources, headless with the software
// renderer. Each benchmark takes the count as its argument.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app_run.h"
#include "engine/scroll_view.h"
#include "proc_stats.h"
#include "scene/menu/menu_layer.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// The resources with data/puzzles.json holding count records: the shipped ones again and again,
// each copy numbered on from the last. Everything else is linked to the shipped files.
class ListResources {
 public:
  explicit ListResources(int count)
      : dir_(fs::temp_directory_path() /
             ("brimble_list_" + std::to_string(::getpid()) + "_" + std::to_string(count))) {
    const fs::path shipped = fs::path(::test::sourceDir()) / "resources";
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "data")
        fs::create_directory_symlink(entry.path(), dir_ / entry.path().filename());
    std::ifstream in(shipped / "data" / "puzzles.json");
    const nlohmann::json base = nlohmann::json::parse(in);
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
      nlohmann::json record = base[static_cast<size_t>(i) % base.size()];
      record["pzl_id"] = std::to_string(i + 1);
      out.push_back(std::move(record));
    }
    std::ofstream(dir_ / "data" / "puzzles.json") << out.dump();
  }
  ~ListResources() { fs::remove_all(dir_); }
  ListResources(const ListResources&) = delete;
  ListResources& operator=(const ListResources&) = delete;
  std::string path() const { return dir_.string(); }

 private:
  fs::path dir_;
};

// One copy per count for the whole run.
const ListResources& resourcesFor(int count) {
  static std::map<int, std::unique_ptr<ListResources>> made;
  auto& r = made[count];
  if (!r) r = std::make_unique<ListResources>(count);
  return *r;
}

std::unique_ptr<bench::AppRun> runWith(const benchmark::State& state) {
  return std::make_unique<bench::AppRun>(480, 800,
                                         resourcesFor(static_cast<int>(state.range(0))).path());
}

// Started as a player starts it: the splash shown and closed by its timers, then the browser
// until nothing moves.
std::unique_ptr<bench::AppRun> browserWith(const benchmark::State& state) {
  auto run = runWith(state);
  run->shell->start();
  while (run->now < 2500) run->frame();
  run->framesUntilStill("scene.menu");
  return run;
}

void counts(benchmark::internal::Benchmark* b) {
  b->Arg(480)->Arg(4800)->Arg(48000)->Unit(benchmark::kMillisecond);
}

// What runs before the splash: the settings, the puzzles, their order and the start-up checks.
void BM_StartBeforeSplash(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = runWith(state);
    state.ResumeTiming();
    run->shell->start();
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartBeforeSplash)->Apply(counts);

// The same as a returning player's: the orders and the settings saved by an earlier start.
void BM_StartAgainBeforeSplash(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = runWith(state);
    run->startToBrowser();
    run->restart();
    state.ResumeTiming();
    run->shell->start();
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartAgainBeforeSplash)->Apply(counts);

// From nothing to the browser drawn, the splash's own wait skipped.
void BM_StartToBrowser(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = runWith(state);
    state.ResumeTiming();
    run->startToBrowser();
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToBrowser)->Apply(counts);

// A tap on the other difficulty's tab and every frame until the new list stands still. Run
// alone in its process (--benchmark_filter), its counters give the resident memory after
// start-up and after the switches.
void BM_TabSwitch(benchmark::State& state) {
  auto run = browserWith(state);
  state.counters["rss_start_MiB"] = static_cast<double>(bench::residentKb(::getpid())) / 1024;
  int tab = 2;
  for (auto _ : state) {
    if (!run->tap("btn_menu_s" + std::to_string(tab))) {
      state.SkipWithError("no tab to tap");
      return;
    }
    // The loading popup shows, the list is built once its delay has passed.
    for (long long until = run->now + 2 * bb::MenuLayer::kRebuildDelayMs; run->now < until;)
      run->frame();
    run->framesUntilStill("scene.menu");
    tab = 3 - tab;
  }
  state.counters["rss_switched_MiB"] = static_cast<double>(bench::residentKb(::getpid())) / 1024;
}

BENCHMARK(BM_TabSwitch)->Apply(counts);

// The loop's turn for a pointer moved over the still browser without a button held: nothing
// is dispatched, the step runs (and a frame, should anything have changed: "frames" counts
// them).
void BM_PointerMotion(benchmark::State& state) {
  auto run = browserWith(state);
  int frames = 0;
  for (auto _ : state) {
    run->now += 1;
    run->platform->step(run->now);
    if (run->platform->wantsFrame()) {
      run->renderer->draw(run->platform->stage);
      run->platform->stage.markDrawn();
      ++frames;
    }
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_PointerMotion)->Arg(480)->Arg(4800)->Arg(48000)->Unit(benchmark::kMicrosecond);

// A finger dragging the list up and down: one move and its frame.
void BM_DragFrame(benchmark::State& state) {
  auto run = browserWith(state);
  pf::Stage& stage = run->platform->stage;
  // Up from the lower part of the list and back, so that every move scrolls it.
  const float x = 240, bottom = 650, travel = 300, step = 20;
  stage.dispatchTouch(pf::TouchPhase::Began, {x, bottom});
  float y = bottom, direction = -1;
  int moved = 0;
  for (auto _ : state) {
    y += direction * step;
    if (y >= bottom || y <= bottom - travel) direction = -direction;
    stage.dispatchTouch(pf::TouchPhase::Moved, {x, y});
    moved += run->platform->wantsFrame();
    run->frame();
  }
  stage.dispatchTouch(pf::TouchPhase::Ended, {x, y});
  if (moved == 0) state.SkipWithError("the finger dragged no list");
  state.counters["moved"] = moved;
}
BENCHMARK(BM_DragFrame)->Apply(counts);

// One wheel notch over the list and its glide's frames until still; twenty down, twenty up.
void BM_WheelNotch(benchmark::State& state) {
  auto run = browserWith(state);
  int n = 0;
  for (auto _ : state) {
    const float notches = (n++ / 20) % 2 == 0 ? -1.0f : 1.0f;
    if (!run->platform->stage.dispatchWheel({240, 500}, notches)) {
      std::string front;
      for (auto* o = run->platform->stage.hitTest({240, 500}).front(); o; o = o->parent())
        front += "[" + o->id() + "]";
      state.SkipWithError(("the wheel turned no list: " + front).c_str());
      return;
    }
    run->framesUntilStill("scene.menu");
  }
}
BENCHMARK(BM_WheelNotch)->Apply(counts);

}  // namespace
