// The headless renderer's behaviour: redraw tracking, cache invalidation, sharing, prepared
// pictures, bad input.
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "engine/shapes.h"
#include "golden_image.h"
#include "render_fixture.h"
#include "test_paths.h"

namespace golden {
namespace {

using pf::Color;
using pf::ImageObject;
using pf::RectObject;
using pf::TextObject;

constexpr uint32_t kOpaqueRed = 0xFFFF0000, kOpaqueBlack = 0xFF000000;

class HeadlessRenderer : public RenderFixture {
 protected:
  pf::sdl::SurfacePtr shot(const std::string& name) {
    auto surface = loadPng(captureScreen(name));
    EXPECT_TRUE(surface) << name;
    return surface;
  }
  // Every pixel of a box, as a fingerprint of what was drawn there.
  static std::vector<uint32_t> region(const SDL_Surface& s, const SDL_Rect& r) {
    std::vector<uint32_t> pixels;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) pixels.push_back(pixelAt(s, x, y));
    return pixels;
  }
};

TEST_F(HeadlessRenderer, DrawingClearsTheRedrawRequestUntilTheNextChange) {
  makeScreen(480, 800);
  auto* rect = stage_->root().add<RectObject>(10, 10);
  ASSERT_TRUE(stage_->needsRedraw());
  renderer_->draw(*stage_);
  EXPECT_FALSE(stage_->needsRedraw());
  rect->setX(20);
  EXPECT_TRUE(stage_->needsRedraw());
  renderer_->draw(*stage_);
  EXPECT_FALSE(stage_->needsRedraw());
}

TEST_F(HeadlessRenderer, ContentCoversTheWholeScreenWithoutBars) {
  for (auto [w, h] : {std::pair{1080, 2400}, std::pair{1600, 1200}, std::pair{480, 800}}) {
    makeScreen(w, h);
    const auto& area = stage_->contentArea();
    auto* ground = stage_->root().add<RectObject>(area.actualWidth, area.actualHeight);
    ground->setAnchor(0, 0);
    ground->setFill(Color{1, 0, 0, 1});
    auto s = shot("cover");
    ASSERT_TRUE(s);
    ASSERT_EQ(s->w, w);
    ASSERT_EQ(s->h, h);
    for (auto [x, y] :
         {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
      EXPECT_EQ(pixelAt(*s, x, y), kOpaqueRed) << w << "x" << h << " at " << x << "," << y;
  }
}

// A screen that changed size after the layout was made shows that layout whole, centred, with
// black bars that nothing spills into.
TEST_F(HeadlessRenderer, ARefittedLayoutIsCentredBetweenBlackBars) {
  makeScreen(1600, 1200);
  stage_->setContentArea(pf::ContentArea::forScreen(480, 800).refit(1600, 1200));
  auto* ground = stage_->root().add<RectObject>(480, 800);
  ground->setAnchor(0, 0);
  ground->setFill(Color{1, 0, 0, 1});
  auto* spill = stage_->root().add<RectObject>(2000, 100);  // wider than the layout
  spill->setPosition(240, 400);
  spill->setFill(Color{1, 0, 0, 1});
  auto s = shot("refit");
  ASSERT_TRUE(s);
  // Scale 1.5: the layout is 720 pixels wide, from x = 440 to 1160.
  for (auto [x, y, inside] :
       {std::tuple{439, 600, false}, std::tuple{440, 600, true}, std::tuple{1159, 600, true},
        std::tuple{1160, 600, false}, std::tuple{800, 0, true}, std::tuple{800, 1199, true},
        std::tuple{100, 600, false}, std::tuple{1500, 600, false}})
    EXPECT_EQ(pixelAt(*s, x, y), inside ? kOpaqueRed : kOpaqueBlack) << x << "," << y;
}

// A line drawn at the screen's own pixel scale: its cross-section has the line's and the
// outline's widths times the scale, and only the four edges between line, outline and ground
// are shaded, one pixel each, whatever the scale.
TEST_F(HeadlessRenderer, LinesAreAntialiasedAndStayCrispAtEveryScale) {
  constexpr uint32_t kRed = 0xFFFF0000, kWhite = 0xFFFFFFFF;
  for (auto [w, h] : {std::pair{480, 800}, std::pair{1080, 2400}, std::pair{1600, 1200}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    makeScreen(w, h);
    const pf::ContentArea& area = stage_->contentArea();
    const float scale = area.scale;
    const auto px = [&](float x) { return static_cast<int>(area.originX + x * scale); };
    const auto py = [&](float y) { return static_cast<int>(area.originY + y * scale); };
    auto* ground = stage_->root().add<RectObject>(480, 800);
    ground->setAnchor(0, 0);
    ground->setFill(Color{0, 0, 0, 1});
    auto* line = stage_->root().add<pf::LineObject>(40, 21);
    line->setAnchor(0, 0);
    line->setPosition(220, 390);
    // Edges off the pixel grid: y = 10.5 -+ 3 for the line, 2 more for the outline.
    line->setLines({{{4, 10.5f}, {36, 10.5f}}});
    line->setLine(Color{1, 0, 0, 1}, 6);
    line->setOutline(Color{1, 1, 1, 1}, 2);
    auto s = shot("line");
    ASSERT_TRUE(s);
    int red = 0, white = 0, shaded = 0;
    for (int y = py(385); y < py(416); ++y) {
      const uint32_t p = pixelAt(*s, px(240), y);
      red += p == kRed;
      white += p == kWhite;
      shaded += p != kRed && p != kWhite && p != kOpaqueBlack;
    }
    // Each of the four edges shades one pixel that is neither colour.
    EXPECT_NEAR(red, 6 * scale - 1, 1.01);
    EXPECT_NEAR(white, 4 * scale - 2, 1.01);
    EXPECT_GE(shaded, 2);
    EXPECT_LE(shaded, 4);
    // Off the lines the box is clear: the ground shows at its corner.
    EXPECT_EQ(pixelAt(*s, px(220.5f), py(390.5f)), kOpaqueBlack);
  }
}

TEST_F(HeadlessRenderer, ChangedTextsAndLooksAreDrawnAfresh) {
  makeScreen(480, 800);
  auto* text = stage_->root().add<TextObject>("Level 1", pf::TextStyle{bold_, 40});
  text->setPosition(240, 100);
  text->setColor(Color{1, 1, 1, 1});
  auto* rect = stage_->root().add<RectObject>(100, 60, 12);
  rect->setPosition(240, 300);
  rect->setFill(Color{0, 0, 1, 1});
  const SDL_Rect textArea{140, 70, 200, 60}, rectArea{190, 270, 100, 60};

  auto first = shot("fresh_1");
  text->setText("Level 2");
  rect->setFill(Color{0, 1, 0, 1});
  auto second = shot("fresh_2");
  text->setStyle({bold_, 30});
  auto third = shot("fresh_3");
  text->setText("Level 1");
  text->setStyle({bold_, 40});
  rect->setFill(Color{0, 0, 1, 1});
  auto again = shot("fresh_4");
  ASSERT_TRUE(first && second && third && again);

  EXPECT_NE(region(*first, textArea), region(*second, textArea)) << "new text";
  EXPECT_NE(region(*second, textArea), region(*third, textArea)) << "new font size";
  EXPECT_EQ(region(*first, textArea), region(*again, textArea)) << "back to the first text";
  EXPECT_EQ(pixelAt(*second, 240, 300), 0xFF00FF00u) << "new fill";
  EXPECT_EQ(region(*first, rectArea), region(*again, rectArea)) << "back to the first fill";
}

TEST_F(HeadlessRenderer, ObjectsSharingATextureKeepItWhenOneIsDestroyed) {
  makeScreen(480, 800);
  pf::Group& root = stage_->root();
  std::vector<pf::DisplayObject*> objects;
  for (int i = 0; i < 2; ++i) {
    auto* rect = root.add<RectObject>(80, 80, 10);
    rect->setPosition(100 + 200 * i, 100);
    rect->setFill(Color{1, 0, 0, 1});
    auto* image = root.add<ImageObject>(picture_, 64, 64);
    image->setPosition(100 + 200 * i, 300);
    objects.insert(objects.end(), {rect, image});
  }
  auto before = shot("shared_1");
  objects[0]->removeSelf();
  objects[1]->removeSelf();
  stage_->collectGarbage();
  auto after = shot("shared_2");
  ASSERT_TRUE(before && after);
  EXPECT_EQ(pixelAt(*after, 300, 100), kOpaqueRed);
  EXPECT_EQ(region(*before, {268, 268, 64, 64}), region(*after, {268, 268, 64, 64}));
  EXPECT_EQ(pixelAt(*after, 100, 100), kOpaqueBlack) << "the removed rectangle is gone";
}

// The picture at 1280 x 1280, more than the painter keeps decoded between frames: once its file
// has gone, it can be drawn only from a copy prepared before.
void writeLargePicture(const std::string& from, const std::string& to) {
  pf::sdl::SurfacePtr small(IMG_Load(from.c_str()));
  pf::sdl::SurfacePtr large(
      SDL_CreateRGBSurfaceWithFormat(0, 1280, 1280, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(small && large);
  SDL_SetSurfaceBlendMode(small.get(), SDL_BLENDMODE_NONE);
  SDL_BlitScaled(small.get(), nullptr, large.get(), nullptr);
  ASSERT_EQ(IMG_SavePNG(large.get(), to.c_str()), 0);
}

// Prepared at a size, a picture is drawn from what was prepared, with the same pixels as one
// decoded at its first frame.
TEST_F(HeadlessRenderer, APreparedPictureIsDrawnFromItsPreparedCopy) {
  const struct {
    int width, height;
    float w, h;  // the image's size in content units
  } cases[] = {{480, 800, 200, 150}, {1080, 2400, 200, 150}, {1600, 1200, 480, 800}};
  for (const auto& c : cases) {
    const std::string file = outputPath("prepared_" + std::to_string(c.width) + ".png");
    std::vector<std::vector<uint32_t>> drawn;
    for (bool prepared : {false, true}) {
      writeLargePicture(picture_, file);
      makeScreen(c.width, c.height);
      if (prepared) {
        renderer_->preparePicture(file, c.w, c.h);
        std::filesystem::remove(file);
      }
      stage_->root().add<ImageObject>(file, c.w, c.h)->setPosition(240, 400);
      auto s = shot("prepared");
      ASSERT_TRUE(s);
      drawn.push_back(region(*s, {0, 0, s->w, s->h}));
    }
    EXPECT_EQ(drawn[0], drawn[1]) << c.width << "x" << c.height;
    EXPECT_NE(std::count(drawn[1].begin(), drawn[1].end(), kOpaqueBlack),
              static_cast<long>(drawn[1].size()))
        << "the picture shows";
  }
}

TEST_F(HeadlessRenderer, BadFilesAndSizesDrawNothingAndNeverCrash) {
  makeScreen(480, 800);
  pf::Group& root = stage_->root();
  root.add<ImageObject>("/no/such/picture.png", 50, 50)->setPosition(100, 100);
  root.add<ImageObject>(::test::sourceDir() + "/CMakeLists.txt", 50, 50)->setPosition(200, 100);
  root.add<TextObject>("no font", pf::TextStyle{"/no/such/font.ttf", 20})->setPosition(100, 200);
  root.add<TextObject>("", pf::TextStyle{regular_, 20})->setPosition(200, 200);
  root.add<TextObject>("\n\n", pf::TextStyle{regular_, 20})->setPosition(300, 200);
  root.add<RectObject>(0, 0, 5)->setPosition(100, 300);
  root.add<RectObject>(-20, 30, 50)->setPosition(200, 300);
  root.add<RectObject>(20000, 3, 1)->setPosition(0, 400);
  auto* sheet = root.add<ImageObject>(picture_, 30, 30);
  sheet->setFrame({500, 500, 10, 10});  // outside the picture
  sheet->setPosition(100, 500);

  auto s = shot("bad_input");
  ASSERT_TRUE(s);
  EXPECT_EQ(pixelAt(*s, 100, 100), kOpaqueBlack);
  EXPECT_EQ(pixelAt(*s, 200, 100), kOpaqueBlack);
  EXPECT_EQ(pixelAt(*s, 100, 200), kOpaqueBlack);
  EXPECT_FALSE(renderer_->captureScreen(*stage_, "/no/such/dir/shot.png"));
  EXPECT_FALSE(renderer_->captureObject(root, "/no/such/dir/shot.png"));
}

}  // namespace
}  // namespace golden
