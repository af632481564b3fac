// The headless rendering fixture: fonts, a generated picture, a stage and its renderer.
#include "render_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/sdl/sdl_handles.h"
#include "golden_image.h"

namespace golden {

// Needs a running test, since the file name is built from the current test's suite and name.
std::string picturePath() {
  // One file per test: ctest runs the tests side by side.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string path =
      outputPath(std::string("picture_") + test->test_suite_name() + "_" + test->name() + ".png");
  pf::sdl::SurfacePtr picture(
      SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  auto* pixels = static_cast<uint32_t*>(picture->pixels);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Measured from pixel centres, the disc of radius 28 is symmetric in the 64 x 64 square. The
      // white eye sits off centre, so a flip on either axis can be seen.
      const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
      const bool inside = dx * dx + dy * dy <= 28 * 28;
      const bool eye = (x - 20) * (x - 20) + (y - 24) * (y - 24) <= 25;
      const uint32_t colour = eye ? 0xFFFFFFFF : x < 32 ? 0xFFFF9A28 : 0xFF2EA043;
      // The pitch is in bytes, hence the division by 4 to step in 32-bit pixels.
      pixels[y * picture->pitch / 4 + x] = inside ? colour : 0;
    }
  IMG_SavePNG(picture.get(), path.c_str());
  return path;
}

void RenderFixture::SetUp() {
  ASSERT_FALSE(regular_.empty() || bold_.empty())
      << "Open Sans is missing: apt-get install fonts-open-sans";
  picture_ = picturePath();
}

void RenderFixture::makeScreen(int width, int height) {
  // The renderer was made for the old stage, so it goes before that stage is destroyed. Object
  // pointers from an earlier screen dangle after this call.
  renderer_.reset();
  stage_ = std::make_unique<pf::Stage>(*layout_, pf::ContentArea::forScreen(width, height));
  renderer_ = pf::makeHeadlessRenderer(*stage_, width, height);
}

std::string RenderFixture::captureScreen(const std::string& name) {
  const std::string path = outputPath(name + ".png");
  // Without this, a failed capture could leave an older picture to be compared in its place.
  std::filesystem::remove(path);
  EXPECT_TRUE(renderer_->captureScreen(*stage_, path)) << path;
  return path;
}

}  // namespace golden
