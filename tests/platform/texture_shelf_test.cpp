// The renderer's texture shelf: shared while used, the recently left ones kept for reuse, and
// prepared ones kept for their first user.
#include "backends/sdl/texture_shelf.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/shapes.h"
#include "engine/stage.h"
#include "fake_text_layout.h"

namespace pf {
namespace {

class TextureShelfTest : public ::testing::Test {
 protected:
  // Counts the textures made; a made texture is null, which the shelf keeps all the same.
  SDL_Texture* use(sdl::TextureShelf<std::string>& shelf, const DisplayObject& user,
                   const std::string& key) {
    return shelf.use(user, key, [this] {
      ++made;
      return sdl::TexturePtr();
    });
  }
  test::FakeTextLayout layout;
  Stage stage{layout, ContentArea::forScreen(480, 800)};
  RectObject a{stage, 1, 1}, b{stage, 1, 1}, c{stage, 1, 1};
  void prepare(sdl::TextureShelf<std::string>& shelf, const std::string& key) {
    shelf.prepare(key, [this] {
      ++made;
      return sdl::TexturePtr();
    });
  }
  int made = 0;
};

TEST_F(TextureShelfTest, SharedWhileUsedAndDroppedWithTheLastUserWhenNothingIsKept) {
  sdl::TextureShelf<std::string> shelf;
  use(shelf, a, "x.png");
  use(shelf, b, "x.png");
  EXPECT_EQ(made, 1);
  shelf.release(a);
  EXPECT_EQ(shelf.size(), 1u);
  shelf.release(b);
  EXPECT_EQ(shelf.size(), 0u);
  use(shelf, a, "x.png");
  EXPECT_EQ(made, 2);
}

TEST_F(TextureShelfTest, KeepsTheMostRecentlyLeftUpToItsNumber) {
  sdl::TextureShelf<std::string> shelf(2);
  use(shelf, a, "1.png");
  use(shelf, b, "2.png");
  use(shelf, c, "3.png");
  shelf.release(a);
  shelf.release(b);
  shelf.release(c);  // three unused, two kept: 1.png goes
  EXPECT_EQ(shelf.size(), 2u);
  use(shelf, a, "3.png");
  use(shelf, b, "2.png");
  EXPECT_EQ(made, 3) << "kept textures are used again";
  use(shelf, c, "1.png");
  EXPECT_EQ(made, 4);
  use(shelf, a, "4.png");  // a leaves 3.png, which is kept
  shelf.release(b);
  shelf.release(c);  // 3.png, 2.png, 1.png unused: 3.png goes
  use(shelf, b, "3.png");
  EXPECT_EQ(made, 6);
}

TEST_F(TextureShelfTest, APreparedTextureWaitsAmongTheUnusedForItsFirstUser) {
  sdl::TextureShelf<std::string> shelf(2);
  prepare(shelf, "bg.png");
  prepare(shelf, "bg.png");
  EXPECT_EQ(made, 1) << "prepared once";
  use(shelf, a, "bg.png");
  EXPECT_EQ(made, 1) << "the first user takes the prepared one";
  use(shelf, b, "other.png");
  prepare(shelf, "other.png");
  EXPECT_EQ(made, 2) << "one in use is not made again";
  shelf.release(a);
  shelf.release(b);            // bg.png and other.png unused, both kept
  prepare(shelf, "late.png");  // a third unused one: bg.png, left first, goes
  EXPECT_EQ(shelf.size(), 2u);
  use(shelf, a, "late.png");
  use(shelf, b, "bg.png");
  EXPECT_EQ(made, 4);

  sdl::TextureShelf<std::string> keepsNothing;
  prepare(keepsNothing, "bg.png");
  EXPECT_EQ(keepsNothing.size(), 0u) << "nothing would hold it until its user";
}

}  // namespace
}  // namespace pf
