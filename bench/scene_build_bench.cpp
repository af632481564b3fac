// Start-up to the first drawn browser, and the builds of the browser and the game scene, with
// the shipped resources, in the headless software renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app.h"
#include "platform/backends.h"
#include "platform/platform.h"
#include "shell.h"

namespace {

namespace fs = std::filesystem;

// A fresh installation: its own documents, the shipped resources, a renderer for the frames.
struct Run {
  Run() {
    docs = fs::temp_directory_path() / "brimble_scene_bench";
    fs::remove_all(docs);
    fs::create_directories(docs);
    pf::Options o;
    o.resourcesDir = std::string(BRIMBLE_SOURCE_DIR) + "/resources";
    o.documentsDir = o.tempDir = docs.string();
    platform = pf::makeTestPlatform(o);
    renderer = pf::makeHeadlessRenderer(platform->stage, 480, 800);
    platform->renderer = renderer.get();
    app = std::make_unique<bb::App>(*platform, bb::makeConfig(""));
    shell = std::make_unique<bb::Shell>(*app);
  }
  ~Run() {
    shell.reset();
    app.reset();
    renderer.reset();
    platform.reset();
    fs::remove_all(docs);
  }
  // Runs frames until the scene is on screen, then draws it.
  void frameUntilShown(const std::string& scene) {
    while (platform->scenes.currentName() != scene || platform->scenes.hasPending() ||
           platform->transitions.running()) {
      now += 16;
      platform->step(now);
    }
    renderer->draw(platform->stage);
  }
  fs::path docs;
  std::unique_ptr<pf::Platform> platform;
  std::unique_ptr<pf::Renderer> renderer;
  std::unique_ptr<bb::App> app;
  std::unique_ptr<bb::Shell> shell;
  long long now = 0;
};

// From nothing to the browser drawn, with the splash's own 2 s of waiting skipped.
void BM_StartupToBrowser(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>();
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

// A tile chosen in the browser until the game scene is drawn, and back to the browser.
void BM_GameSceneAndBackToBrowser(benchmark::State& state) {
  Run run;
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
