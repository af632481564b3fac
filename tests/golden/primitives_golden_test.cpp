// Golden screenshots of the primitives: faces, gradients, pictures, texts, alpha, clipping.
#include "engine/scroll_view.h"
#include "engine/shapes.h"
#include "engine/text_field.h"
#include "golden_image.h"
#include "render_fixture.h"

namespace golden {
namespace {

using pf::Color;
using pf::Group;
using pf::ImageObject;
using pf::RectObject;
using pf::TextAlign;
using pf::TextObject;

// buildPrimitives lays one scene out in content units, and two tests capture it at different
// screen sizes against their own expected pictures, so an edit to the scene changes both.
// makeScreen must run first: stage_ is null until then.
class PrimitivesGolden : public RenderFixture {
 protected:
  // A text laid out at twice the size it is shown, the way the game's texts are.
  TextObject* addText(Group& parent, const std::string& text, const std::string& font, float size,
                      Color colour, float wrap = 0, TextAlign align = TextAlign::Left) {
    // Doubling the size and wrap width cancels the 0.5 scale below: size 20 wrapped at 400 is laid
    // out as 40 at 800 and shown 400 units wide. A wrap of 0 stays 0.
    auto* t = parent.add<TextObject>(text, pf::TextStyle{font, size * 2, wrap * 2, align});
    t->setScale(0.5f);
    t->setColor(colour);
    return t;
  }

  // A two-tone button face: shadow layer, base layer, light layer filled on its lower half.
  void addFace(Group& parent, float x, float y, float w, float h, const std::string& label) {
    // The layers are added from back to front. With h = 45 the face ends 22.5 below its centre and
    // the shadow, moved by 6, at 28.5, so a strip of shadow shows under the button.
    auto* face = parent.add<Group>();
    face->setPosition(x, y);
    auto* shadow = face->add<RectObject>(w, h, 10);
    shadow->setY(6);
    shadow->setFill(Color::rgb255(150, 20, 20));
    shadow->setStroke(Color{0, 0, 0, 1});
    face->add<RectObject>(w, h, 10)->setFill(Color::rgb255(225, 50, 50));
    auto* light = face->add<RectObject>(w, h, 10);
    light->setFill(Color::rgb255(245, 120, 120));
    light->setFillLowerHalf(true);
    light->setStroke(Color{0, 0, 0, 1});
    auto* labelShadow = addText(*face, label, bold_, 18, Color{0, 0, 0, 1});
    labelShadow->setPosition(1, 1);
    labelShadow->setAlpha(0.35f);
    addText(*face, label, bold_, 18, Color{1, 1, 1, 1});
  }

  void buildPrimitives() {
    Group& root = stage_->root();
    const auto& area = stage_->contentArea();
    // The actual size is used, not 480 x 800: at 1080 x 2400 and scale 2.25 the screen is about
    // 1067 units high, and a ground of 800 would leave its lower part black.
    auto* ground = root.add<RectObject>(area.actualWidth, area.actualHeight);
    ground->setAnchor(0, 0);
    ground->setFill(Color::rgb255(250, 246, 230));

    addFace(root, 130, 60, 215, 45, "Check");
    addFace(root, 130, 130, 45, 45, "X");

    auto* panelShadow = root.add<RectObject>(190, 110);
    panelShadow->setPosition(355, 104);
    panelShadow->setFill(Color::grey255(76));
    auto* panel = root.add<RectObject>(190, 110);
    panel->setPosition(355, 100);
    panel->setGradient({Color::rgb255(252, 251, 201), Color::rgb255(254, 252, 170)});
    panel->setStroke(Color{0, 0, 0, 1});
    auto* rounded = root.add<RectObject>(90, 50, 18);
    rounded->setPosition(355, 100);
    // The second colour is only 60% opaque, so the panel beneath shows through towards that end
    // and the gradient's alpha is tested along with its colours.
    rounded->setGradient({Color::rgb255(90, 160, 255), Color::rgb255(20, 40, 120, 0.6f)});
    rounded->setStroke(Color::rgb255(20, 20, 80), 3);

    for (int i = 0; i < 3; ++i) {
      auto* shadow = root.add<ImageObject>(picture_, 60, 60);
      shadow->setPosition(60 + 90 * i + 1, 240 + 1);
      shadow->setTint(Color{0, 0, 0, 0.35f});
      auto* image = root.add<ImageObject>(picture_, 60, 60);
      image->setPosition(60 + 90 * i, 240);
      if (i == 1) image->setTint(Color::rgb255(120, 170, 255));
      // A negative scale mirrors the picture about its centre. Its halves differ in colour, so a
      // lost flip would show.
      if (i == 2) image->setXScale(-1);
    }
    auto* half = root.add<ImageObject>(picture_, 30, 60);
    half->setPosition(330, 240);
    // A 32 x 64 frame is half of the 64 x 64 picture and has the same proportions as the 30 x 60
    // box, so it is shown without distortion.
    half->setFrame(pf::ImageSheet{picture_, 32, 64, false}.frame(1));

    // The blue square lies under two groups of alpha 0.5, the red one under a single group. Red
    // covers 0 to 30 on both axes, the lower right quarter of blue, so the overlap also records
    // how children of a faded group blend.
    auto* outer = root.add<Group>();
    outer->setAlpha(0.5f);
    outer->setPosition(420, 240);
    auto* inner = outer->add<Group>();
    inner->setAlpha(0.5f);
    inner->add<RectObject>(60, 60)->setFill(Color{0, 0, 1, 1});
    auto* solid = outer->add<RectObject>(30, 30);
    solid->setPosition(15, 15);
    solid->setFill(Color{1, 0, 0, 1});

    auto* body = addText(root,
                         "Fill every cell with a zero or a one.\nNo three equal digits may stand "
                         "next to each other in a row.",
                         regular_, 20, Color::rgb255(40, 40, 40), 400);
    body->setAnchor(0, 0);
    body->setPosition(40, 300);
    auto* centred = addText(root, "Centred\nunder each other", bold_, 22, Color::rgb255(0, 90, 0),
                            200, TextAlign::Center);
    centred->setPosition(130, 450);
    auto* right = addText(root, "Right\naligned text", regular_, 18, Color::rgb255(120, 0, 120),
                          160, TextAlign::Right);
    right->setPosition(360, 450);

    auto* squeezed = root.add<Group>();
    squeezed->setPosition(120, 530);
    // Unequal scales turn the 100 x 40 pill into 150 x 30, and its corners of radius 20 into
    // quarter ellipses 30 wide and 15 high.
    squeezed->setXScale(1.5f);
    squeezed->setYScale(0.75f);
    auto* pill = squeezed->add<RectObject>(100, 40, 20);
    pill->setFill(Color::rgb255(255, 210, 60));
    pill->setStroke(Color{0, 0, 0, 1});

    pf::ScrollViewOptions options;
    options.width = 180;
    options.height = 130;
    auto* view = root.add<pf::ScrollView>(options);
    view->setPosition(260, 590);
    // Each stripe runs from x = -20 to 200 in a view 180 wide, so both side edges must cut it. The
    // last one ends at 35 * 7 + 30 = 275, well past the view's height of 130, which leaves room to
    // scroll.
    for (int i = 0; i < 8; ++i) {
      auto* stripe = view->content().add<RectObject>(220, 30, 6);
      stripe->setAnchor(0, 0);
      stripe->setPosition(-20, 35.0f * i);
      stripe->setFill(i % 2 ? Color::rgb255(60, 120, 200) : Color::rgb255(200, 80, 60));
      stripe->setStroke(Color{0, 0, 0, 1});
    }
    view->scrollToPosition(50, 0);

    auto* field = root.add<pf::TextField>(180, 40);
    field->setPosition(130, 640);
    field->setFontFile(regular_);
    field->setFontSize(20);
    field->setText("42");
    field->requestKeyboard();
  }
};

TEST_F(PrimitivesGolden, PhoneAtContentSize) {
  makeScreen(480, 800);
  buildPrimitives();
  const Comparison result =
      compareWithExpected(captureScreen("primitives_480x800"), "primitives_480x800");
  EXPECT_TRUE(result.matches) << result.message;
}

TEST_F(PrimitivesGolden, TallPhoneAtTwoAndAQuarter) {
  makeScreen(1080, 2400);
  // Checked before the scene is built, so a wrong scale is reported as such and not as a picture
  // mismatch. The width gives 1080 / 480 = 2.25, the height 2400 / 800 = 3, and the smaller one
  // holds.
  ASSERT_FLOAT_EQ(stage_->contentArea().scale, 2.25f);
  buildPrimitives();
  const Comparison result =
      compareWithExpected(captureScreen("primitives_1080x2400"), "primitives_1080x2400");
  EXPECT_TRUE(result.matches) << result.message;
}

TEST_F(PrimitivesGolden, GroupCapturedWholeOffScreenOnTransparency) {
  makeScreen(1080, 2400);
  auto* group = stage_->root().add<Group>();
  group->setPosition(-40, 1050);  // partly left of the screen (x < 0), partly below it (y > 1066)
  // Centred on the group, the card spans x from -120 to 40 and y from 1000 to 1100, so it crosses
  // two screen edges.
  auto* card = group->add<RectObject>(160, 100, 12);
  card->setFill(Color::rgb255(90, 200, 120));
  card->setStroke(Color{0, 0, 0, 1});
  auto* label = addText(*group, "Off screen", bold_, 20, Color{1, 1, 1, 1});
  label->setY(10);

  const std::string path = outputPath("capture_offscreen_group.png");
  ASSERT_TRUE(renderer_->captureObject(*group, path));
  pf::sdl::SurfacePtr shot = loadPng(path);
  ASSERT_TRUE(shot);
  // The card alone sets the capture's size; its stroke adds nothing to it.
  EXPECT_EQ(shot->w, 360);  // 160 units at 2.25
  EXPECT_EQ(shot->h, 225);
  auto alphaAt = [&](int x, int y) { return pixelAt(*shot, x, y) >> 24; };
  EXPECT_EQ(alphaAt(0, 0), 0u) << "outside the rounded corner stays transparent";
  // Pixel 10 is about 4 units inside the card's left edge, near x = -116, and row 112 is its
  // middle, clear of the rounded corners.
  EXPECT_EQ(alphaAt(10, 112), 255u) << "the part left of the screen is drawn";
  EXPECT_EQ(alphaAt(180, 220), 255u) << "the part below the screen is drawn";
  const Comparison result = compareWithExpected(path, "capture_offscreen_group");
  EXPECT_TRUE(result.matches) << result.message;
}

}  // namespace
}  // namespace golden
