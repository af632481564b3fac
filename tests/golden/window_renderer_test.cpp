// The window renderer under SDL's dummy video driver: it draws and captures at window size.
#include <SDL.h>

#include "golden_image.h"
#include "platform/shapes.h"
#include "render_fixture.h"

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

}  // namespace
}  // namespace golden
