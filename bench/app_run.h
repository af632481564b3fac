// A fresh installation of the game run in-process on the virtual clock, drawn headless.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app.h"
#include "backends/backends.h"
#include "backends/headless/dump.h"
#include "platform/platform.h"
#include "shell.h"
#include "test_paths.h"
#include "test_platform.h"

namespace bench {

namespace fs = std::filesystem;

// Its own documents, the shipped resources (or another copy of them), a headless renderer for
// the frames.
struct AppRun {
  explicit AppRun(int width = 480, int height = 800, std::string resources = {}) {
    docs = fs::temp_directory_path() / ("brimble_bench_" + std::to_string(::getpid()));
    fs::remove_all(docs);
    fs::create_directories(docs);
    pf::Options o;
    o.resourcesDir = resources.empty() ? ::test::sourceDir() + "/resources" : std::move(resources);
    o.documentsDir = o.tempDir = docs.string();
    o.width = width;
    o.height = height;
    options = o;
    build();
  }
  ~AppRun() {
    tearDown();
    fs::remove_all(docs);
  }
  // The next start of the game on the same documents, not started yet.
  void restart() {
    tearDown();
    now = 0;
    build();
  }
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  // One 60 Hz frame as the loop runs it: the step, then a draw when something changed.
  void frame() {
    now += 16;
    platform->step(now);
    if (platform->wantsFrame()) {
      renderer->draw(platform->stage);
      platform->stage.markDrawn();
    }
  }
  // Steps until the scene is on screen, drawing only then (the time of building, not of the
  // frames between).
  void frameUntilShown(const std::string& scene) {
    while (platform->scenes.currentName() != scene || platform->scenes.hasPending() ||
           platform->transitions.running()) {
      now += 16;
      platform->step(now);
    }
    renderer->draw(platform->stage);
    platform->stage.markDrawn();
  }
  // Frames until the scene is on screen and nothing moves any more; at most limit frames.
  void framesUntilStill(const std::string& scene, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      frame();
      if (platform->scenes.currentName() == scene && !platform->wantsFrame()) return;
    }
  }
  // From nothing to the browser drawn, with the splash's own wait skipped.
  void startToBrowser() {
    shell->start();
    shell->closeSplash();
    framesUntilStill("scene.menu");
  }
  void openPuzzle(int id, int boxes) {
    app->vars.puzzle_id = id;
    app->vars.pzl_boxes = boxes;
    platform->scenes.gotoScene("scene.game");
    framesUntilStill("scene.game");
  }
  // A tap at the centre of the visible object with this id, as a finger's down and up; false
  // when there is none.
  bool tap(const std::string& id) {
    pf::DisplayObject* object = pf::findVisible(platform->stage, id);
    if (!object) return false;
    const pf::Point at = object->bounds().centre();
    platform->stage.dispatchTouch(pf::TouchPhase::Began, at);
    platform->stage.dispatchTouch(pf::TouchPhase::Ended, at);
    return true;
  }

  fs::path docs;
  pf::Options options;
  std::unique_ptr<pf::Platform> platform;
  std::unique_ptr<pf::Renderer> renderer;
  std::unique_ptr<bb::App> app;
  std::unique_ptr<bb::Shell> shell;
  long long now = 0;

 private:
  void build() {
    platform = pf::makeTestPlatform(options);
    renderer = pf::makeHeadlessRenderer(platform->stage, options.width, options.height);
    platform->renderer = renderer.get();
    app = std::make_unique<bb::App>(*platform, bb::makeConfig(""));
    shell = std::make_unique<bb::Shell>(*app);
  }
  void tearDown() {
    shell.reset();
    app.reset();
    renderer.reset();
    platform.reset();
  }
};

}  // namespace bench
