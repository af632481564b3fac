// Frame time of a busy screen in the headless software renderer: painted whole, and with one
// cell changed.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>

#include "backends/backends.h"
#include "backends/sdl/sdl_handles.h"
#include "engine/shapes.h"
#include "engine/stage.h"
#include "test_paths.h"

namespace {

using pf::Color;
using pf::Group;

// A picture at twice its shown size, as the game's come.
std::string writePicture() {
  const auto path = std::filesystem::temp_directory_path() / "brimble_bench_picture.png";
  pf::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(s.get(), nullptr, 0x00000000);
  const SDL_Rect body{10, 10, 60, 60};
  SDL_FillRect(s.get(), &body, 0xFFE08030);
  IMG_SavePNG(s.get(), path.c_str());
  return path.string();
}

// An 8 x 8 board of cells (shadow, two-tone face, picture and its shadow) and 100 labels; gives
// the ground and the first cell's face.
std::pair<pf::RectObject*, pf::RectObject*> buildBusyScreen(pf::Stage& stage,
                                                            const std::string& picture,
                                                            const std::string& font) {
  Group& root = stage.root();
  pf::RectObject* firstFace = nullptr;
  auto* ground =
      root.add<pf::RectObject>(stage.contentArea().actualWidth, stage.contentArea().actualHeight);
  ground->setAnchor(0, 0);
  ground->setFill(Color::rgb255(250, 246, 230));
  for (int i = 0; i < 64; ++i) {
    auto* cell = root.add<Group>();
    cell->setPosition(40 + 55 * (i % 8), 150 + 55 * (i / 8));
    auto* shadow = cell->add<pf::RectObject>(50, 50, 8);
    shadow->setY(3);
    shadow->setFill(Color::rgb255(120, 120, 160));
    shadow->setStroke(Color{0, 0, 0, 1});
    auto* face = cell->add<pf::RectObject>(50, 50, 8);
    face->setFill(Color::rgb255(200, 200, 240));
    face->setFillLowerHalf(i % 2 == 0);
    face->setStroke(Color{0, 0, 0, 1});
    if (!firstFace) firstFace = face;
    auto* pictureShadow = cell->add<pf::ImageObject>(picture, 40, 40);
    pictureShadow->setPosition(1, 1);
    pictureShadow->setTint(Color{0, 0, 0, 0.35f});
    cell->add<pf::ImageObject>(picture, 40, 40);
  }
  for (int i = 0; i < 100; ++i) {
    auto* label = root.add<pf::TextObject>("Puzzle " + std::to_string(i + 1),
                                           pf::TextStyle{font, 36, 0, pf::TextAlign::Center});
    label->setScale(0.5f);
    label->setPosition(50 + 95 * (i % 5), 620 + 9 * (i / 5));
    label->setColor(Color::rgb255(40, 40, 40));
  }
  return {ground, firstFace};
}

// Every frame changes the object that the choice picks between two looks: the ground repaints
// the whole screen, a cell's face about one cell.
template <bool kWhole>
void BM_BusyFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::string font = ::test::openSansBold();
  if (font.empty()) {
    state.SkipWithError("Open Sans is missing (apt-get install fonts-open-sans)");
    return;
  }
  auto layout = pf::makeTtfTextLayout();
  pf::Stage stage(*layout, pf::ContentArea::forScreen(width, height));
  auto renderer = pf::makeHeadlessRenderer(stage, width, height);
  const auto [ground, face] = buildBusyScreen(stage, writePicture(), font);
  pf::RectObject* changed = kWhole ? ground : face;
  const Color looks[2] = {changed->fill(), Color::rgb255(230, 240, 250)};
  renderer->draw(stage);  // the first frame fills the caches
  int frame = 0;
  for (auto _ : state) {
    changed->setFill(looks[++frame % 2]);
    renderer->draw(stage);
  }
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}

BENCHMARK(BM_BusyFrame<true>)
    ->Name("BM_BusyFrameWhole")
    ->Args({480, 800})
    ->Args({1080, 2400})
    ->Args({1600, 1200})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyFrame<false>)
    ->Name("BM_BusyFrameOneCell")
    ->Args({480, 800})
    ->Args({1080, 2400})
    ->Args({1600, 1200})
    ->Unit(benchmark::kMillisecond);

}  // namespace
