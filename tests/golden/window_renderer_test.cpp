// The window renderer under SDL's dummy video driver: it draws and captures at window size, and
// shows the window again when it is uncovered.
#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

#include "backends/sdl/renderer_probe_cache.h"
#include "engine/clock.h"
#include "engine/shapes.h"
#include "golden_image.h"
#include "platform/trace.h"
#include "render_fixture.h"
#include "trace_lines.h"
#include "windows_shims.h"

namespace golden {
namespace {

TEST_F(RenderFixture, WindowRendererDrawsAndCapturesAtTheWindowsPixelSize) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  stage_ = std::make_unique<pf::Stage>(*layout_, pf::ContentArea::forScreen(720, 1200));
  renderer_ = pf::makeWindowRenderer(*stage_, "Brimble Binary", 720, 1200);
  auto* ground = stage_->root().add<pf::RectObject>(480, 800);
  ground->setAnchor(0, 0);
  ground->setFill(pf::Color{0, 0, 1, 1});
  auto* card = stage_->root().add<pf::RectObject>(100, 100, 20);
  card->setPosition(240, 400);
  card->setFill(pf::Color{1, 1, 0, 1});

  renderer_->draw(*stage_);
  EXPECT_FALSE(stage_->needsRedraw());
  const std::string path = outputPath("window.png");
  ASSERT_TRUE(renderer_->captureScreen(*stage_, path));
  auto shot = loadPng(path);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 720);
  EXPECT_EQ(shot->h, 1200);
  EXPECT_EQ(pixelAt(*shot, 360, 600), 0xFFFFFF00u);
  EXPECT_EQ(pixelAt(*shot, 290, 530), 0xFF0000FFu) << "outside the rounded corner";
  EXPECT_EQ(pixelAt(*shot, 719, 1199), 0xFF0000FFu);
}

// The dummy display is 1024 x 768: a first window of 480 x 800 opens at 460 x 768, and the
// whole content area is drawn into it; asked for a size, the window keeps it.
TEST_F(RenderFixture, TheFirstWindowFitsTheDisplayUnlessItsSizeWasGiven) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  struct Case {
    bool fit;
    int width, height;
  };
  for (const Case& c : {Case{true, 460, 768}, Case{false, 480, 800}}) {
    SCOPED_TRACE(c.fit ? "fitted" : "given");
    stage_ = std::make_unique<pf::Stage>(*layout_, pf::ContentArea::forScreen(480, 800));
    renderer_ =
        pf::makeWindowRenderer(*stage_, "Brimble Binary", 480, 800, "software", nullptr, c.fit);
    EXPECT_EQ(stage_->contentArea().pixelWidth, c.width);
    EXPECT_EQ(stage_->contentArea().pixelHeight, c.height);
    EXPECT_EQ(stage_->contentArea().actualWidth, 480);
    EXPECT_EQ(stage_->contentArea().actualHeight, 800);
    auto* corner = stage_->root().add<pf::RectObject>(20, 20);
    corner->setPosition(470, 790);
    corner->setFill(pf::Color{1, 1, 0, 1});
    const std::string path = outputPath("first_window.png");
    ASSERT_TRUE(renderer_->captureScreen(*stage_, path));
    auto shot = loadPng(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, c.width);
    EXPECT_EQ(shot->h, c.height);
    EXPECT_EQ(pixelAt(*shot, c.width - 2, c.height - 2), 0xFFFFFF00u)
        << "the content area's far corner is on screen";
    renderer_.reset();
  }
}

#ifndef _WIN32
// A kept probe answer is taken without asking a child; one that promised an accelerated
// renderer the window then could not make (the dummy driver has none) is forgotten, so that the
// next start asks again.
TEST_F(RenderFixture, AKeptProbeAnswerIsTakenAndForgottenWhenItPromisedTooMuch) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  const std::string cache = outputPath("probe_cache");
  const std::string file = pf::sdl::probeCacheFile(cache);
  const struct {
    const char* gl;
    bool stays;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
               {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gl);
    std::filesystem::remove_all(cache);
    pf::sdl::rememberProbe(file, pf::sdl::probeSurroundings(), {true, "opengl", c.gl, {}});
    const std::string traced = outputPath("probe_trace.jsonl");
    std::filesystem::remove(traced);
    pf::Clock clock;
    pf::Trace trace(clock);
    ASSERT_TRUE(trace.open(traced));
    stage_ = std::make_unique<pf::Stage>(*layout_, pf::ContentArea::forScreen(480, 800));
    renderer_ =
        pf::makeWindowRenderer(*stage_, "Brimble Binary", 480, 800, "auto", &trace, false, cache);
    const auto lines = ::test::readTraceLines(traced, "renderer");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value("probe", ""), "remembered");
    EXPECT_EQ(lines[0].value("name", ""), "software");
    EXPECT_EQ(std::filesystem::exists(file), c.stays);
    renderer_.reset();
  }
}
#endif

// The dummy driver writes every window update it is given as a picture into the working
// directory while SDL_VIDEO_DUMMY_SAVE_FRAMES is set: counting them counts the presents.
class WindowUpdates {
 public:
  WindowUpdates() : dir_(outputPath("window_updates")), back_(std::filesystem::current_path()) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
  }
  ~WindowUpdates() {
    unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
    std::filesystem::current_path(back_);
  }
  long count() const {
    return std::distance(std::filesystem::directory_iterator(dir_),
                         std::filesystem::directory_iterator());
  }
  // The last update as the window received it.
  pf::sdl::SurfacePtr last() const {
    std::filesystem::path newest;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      if (newest.empty() || entry.path() > newest) newest = entry.path();
    pf::sdl::SurfacePtr bmp(SDL_LoadBMP(newest.string().c_str()));
    if (!bmp) return nullptr;
    return pf::sdl::SurfacePtr(SDL_ConvertSurfaceFormat(bmp.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  }

 private:
  std::filesystem::path dir_, back_;
};

TEST_F(RenderFixture, AnUncoveredWindowIsShownWholeAgainByTheNextFrameOnly) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  stage_ = std::make_unique<pf::Stage>(*layout_, pf::ContentArea::forScreen(480, 800));
  renderer_ = pf::makeWindowRenderer(*stage_, "Brimble Binary", 480, 800, "software");
  auto* ground = stage_->root().add<pf::RectObject>(480, 800);
  ground->setAnchor(0, 0);
  ground->setFill(pf::Color{0, 0, 1, 1});
  WindowUpdates updates;
  renderer_->draw(*stage_);
  ASSERT_EQ(updates.count(), 1) << "the first frame";
  renderer_->draw(*stage_);
  EXPECT_EQ(updates.count(), 1) << "nothing changed: nothing is shown again";

  renderer_->exposed();
  renderer_->draw(*stage_);
  ASSERT_EQ(updates.count(), 2) << "uncovered: shown again, though nothing changed";
  auto shown = updates.last();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->w, 480);
  EXPECT_EQ(pixelAt(*shown, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(pixelAt(*shown, 479, 799), 0xFF0000FFu);
  renderer_->draw(*stage_);
  EXPECT_EQ(updates.count(), 2) << "once";
}

}  // namespace
}  // namespace golden
