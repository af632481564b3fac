// Loading, comparing and pairing PNG images for golden tests.
#include "golden_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "test_paths.h"

namespace golden {

namespace {

using pf::sdl::SurfacePtr;

// A rendered PNG is held against its stored picture pixel by pixel, and a failure leaves both in
// one image for the eye. compareWithExpected loads the two through loadPng, which brings them to
// one 32-bit format, so that pixelAt can read a pixel as one number and this function can take it
// apart by shifts. The largest of the four channel differences counts, not their sum: 0xFF102030
// against 0xFF142131 gives 4. Sizes are compared before any pixel is read.
int channelDifference(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16, 24})
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                     static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

// Expected on the left, actual on the right, over a magenta ground that shows transparency.
void writeSideBySide(const SDL_Surface* expected, const SDL_Surface& actual,
                     const std::string& path) {
  // Without an expected image its width counts as 0, and the actual one starts at the left edge.
  const int w = expected ? expected->w : 0, h = std::max(expected ? expected->h : 0, actual.h);
  SurfacePtr pair(SDL_CreateRGBSurfaceWithFormat(0, w + actual.w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!pair) return;
  SDL_FillRect(pair.get(), nullptr, 0xFFFF00FF);
  if (expected) {
    SDL_Rect left{0, 0, expected->w, expected->h};
    SDL_BlitSurface(const_cast<SDL_Surface*>(expected), nullptr, pair.get(), &left);
  }
  SDL_Rect right{w, 0, actual.w, actual.h};
  SDL_BlitSurface(const_cast<SDL_Surface*>(&actual), nullptr, pair.get(), &right);
  IMG_SavePNG(pair.get(), path.c_str());
}

}  // namespace

SurfacePtr loadPng(const std::string& path) {
  SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) return nullptr;
  // The surface as loaded is freed on return; the caller owns only the converted copy.
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

uint32_t pixelAt(const SDL_Surface& s, int x, int y) {
  // The pitch is the length of a row in bytes and may include padding, so the row is found in
  // bytes and only then indexed in pixels. x and y must lie inside the surface, as nothing checks
  // them.
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) +
                                           static_cast<ptrdiff_t>(y) * s.pitch)[x];
}

std::string outputPath(const std::string& fileName) {
  std::filesystem::create_directories(::test::goldenOutputDir());
  return ::test::goldenOutputDir() + "/" + fileName;
}

Comparison compareWithExpected(const std::string& actualPng, const std::string& name,
                               int tolerance) {
  const std::string expectedPng = ::test::goldenExpectedDir() + "/" + name + ".png";
  const char* update = std::getenv("BRIMBLE_UPDATE_GOLDEN");
  // Only the exact value 1 updates. The copy is made before any comparison, so the test then
  // passes whatever was drawn.
  if (update && std::string(update) == "1") {
    std::filesystem::copy_file(actualPng, expectedPng,
                               std::filesystem::copy_options::overwrite_existing);
    return {true, "updated " + expectedPng};
  }
  const std::string pairPath = outputPath(name + "_diff.png");
  std::filesystem::remove(pairPath);  // left from an earlier failing run
  SurfacePtr actual = loadPng(actualPng);
  if (!actual) return {false, "cannot read the rendered " + actualPng};
  SurfacePtr expected = loadPng(expectedPng);
  if (!expected) {
    writeSideBySide(nullptr, *actual, pairPath);
    return {false, "no expected image " + expectedPng + " (BRIMBLE_UPDATE_GOLDEN=1 makes it)"};
  }
  // The loop below uses one pair of coordinates for both images, which needs equal sizes.
  if (expected->w != actual->w || expected->h != actual->h) {
    writeSideBySide(expected.get(), *actual, pairPath);
    return {false, "size " + std::to_string(actual->w) + "x" + std::to_string(actual->h) +
                       ", expected " + std::to_string(expected->w) + "x" +
                       std::to_string(expected->h) + "; see " + pairPath};
  }
  long differing = 0;
  int worst = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < actual->h; ++y)
    for (int x = 0; x < actual->w; ++x) {
      const int d = channelDifference(pixelAt(*actual, x, y), pixelAt(*expected, x, y));
      worst = std::max(worst, d);
      // A difference equal to the tolerance still passes: with 12 allowed, 13 is the first to
      // count. The count is tested before it is raised, so only the first such pixel is noted.
      if (d > tolerance && differing++ == 0) firstX = x, firstY = y;
    }
  if (differing == 0) return {true, {}};
  writeSideBySide(expected.get(), *actual, pairPath);
  return {false, std::to_string(differing) + " pixels differ by more than " +
                     std::to_string(tolerance) + " (worst " + std::to_string(worst) +
                     ", first at " + std::to_string(firstX) + "," + std::to_string(firstY) +
                     "); expected and actual side by side in " + pairPath};
}

}  // namespace golden
