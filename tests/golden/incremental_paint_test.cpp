// Frames painted again only where they changed equal the same tree painted whole, pixel for
// pixel, for every kind of change.
#include <functional>
#include <string>
#include <vector>

#include "engine/scroll_view.h"
#include "engine/shapes.h"
#include "golden_image.h"
#include "render_fixture.h"

namespace golden {
namespace {

using pf::Color;
using pf::Group;
using pf::ImageObject;
using pf::RectObject;
using pf::TextObject;

// A scene of every kind of object: a gradient ground, rounded and plain boxes, stretched and
// tinted pictures, lines, texts, a scroll view whose rows its edges cut, and a popup group kept
// hidden.
struct Scene {
  RectObject* ground;
  RectObject* card;
  ImageObject* picture;
  ImageObject* shadow;
  TextObject* label;
  pf::LineObject* tick;
  Group* cell;
  pf::ScrollView* list;
  Group* popup;
  RectObject* popupShade;
};

Scene buildScene(pf::Stage& stage, const std::string& picture, const std::string& font) {
  Group& root = stage.root();
  Scene s{};
  s.ground = root.add<RectObject>(480, 800);
  s.ground->setAnchor(0, 0);
  s.ground->setGradient({Color::rgb255(250, 240, 200), Color::rgb255(200, 220, 250)});
  s.card = root.add<RectObject>(160, 90, 14);
  s.card->setPosition(130, 110);
  s.card->setFill(Color::rgb255(60, 90, 200));
  s.card->setStroke(Color{0, 0, 0, 1});
  s.shadow = root.add<ImageObject>(picture, 45, 45);
  s.shadow->setPosition(331, 111);
  s.shadow->setTint(Color{0, 0, 0, 0.4f});
  s.picture = root.add<ImageObject>(picture, 45, 45);
  s.picture->setPosition(330, 110);
  s.label = root.add<TextObject>("Level 7", pf::TextStyle{font, 34});
  s.label->setPosition(240, 200);
  s.label->setColor(Color::rgb255(30, 30, 30));
  s.cell = root.add<Group>();
  s.cell->setPosition(100, 280);
  s.cell->add<RectObject>(70, 70)->setFill(Color::rgb255(255, 255, 255));
  s.cell->add<ImageObject>(picture, 50, 50);
  s.tick = s.cell->add<pf::LineObject>(24, 24);
  s.tick->setPosition(20, 20);
  s.tick->setLines({{{4.5f, 13}, {10, 18.5f}, {19.5f, 6}}});
  s.tick->setLine(Color::rgb255(0, 110, 0), 4);
  s.tick->setOutline(Color{1, 1, 1, 1}, 1.5f);

  pf::ScrollViewOptions o;
  o.width = 300;
  o.height = 250;
  s.list = root.add<pf::ScrollView>(o);
  s.list->setPosition(90, 400);
  for (int i = 0; i < 12; ++i) {
    auto* row = s.list->content().add<Group>();
    row->setPosition(150, 35 + 70 * i);
    row->add<RectObject>(280, 60, 10)->setFill(Color::rgb255(220, 60 + 15 * i, 60));
    row->add<ImageObject>(picture, 55, 55)->setX(-100);
    auto* name = row->add<TextObject>("Row " + std::to_string(i + 1), pf::TextStyle{font, 24});
    name->setX(30);
  }

  s.popup = root.add<Group>();
  s.popup->setPosition(240, 400);
  s.popupShade = s.popup->add<RectObject>(480, 800);
  s.popupShade->setFill(Color{0, 0, 0, 1});
  s.popupShade->setAlpha(0.5f);
  auto* panel = s.popup->add<RectObject>(380, 300, 20);
  panel->setGradient({Color::rgb255(252, 251, 201), Color::rgb255(254, 252, 170)});
  panel->setStroke(Color{0, 0, 0, 1});
  s.popup->add<ImageObject>(picture, 120, 120)->setY(-40);
  s.popup->setVisible(false);
  return s;
}

class IncrementalPaint : public RenderFixture {
 protected:
  // The screen as the incremental renderer shows it after its earlier frames, and the same
  // tree painted whole by a renderer that has drawn nothing before.
  void expectSameAsWhole(const std::string& name) {
    renderer_->draw(*stage_);
    const std::string incremental = outputPath("incremental_" + name + ".png");
    ASSERT_TRUE(renderer_->captureScreen(*stage_, incremental));
    auto fresh = pf::makeHeadlessRenderer(*stage_, width_, height_);
    const std::string whole = outputPath("whole_" + name + ".png");
    ASSERT_TRUE(fresh->captureScreen(*stage_, whole));
    auto a = loadPng(incremental), b = loadPng(whole);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x)
        if (pixelAt(*a, x, y) != pixelAt(*b, x, y) && differing++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(differing, 0) << name << ": first at " << firstX << "," << firstY;
  }
  int width_ = 480, height_ = 800;
};

struct Change {
  std::string name;
  std::function<void(Scene&, pf::Stage&)> apply;
};

const std::vector<Change>& changes() {
  static const std::vector<Change> table = {
      {"move", [](Scene& s, pf::Stage&) { s.card->setPosition(300, 600); }},
      {"move_a_group", [](Scene& s, pf::Stage&) { s.cell->setPosition(380, 300); }},
      {"hide", [](Scene& s, pf::Stage&) { s.picture->setVisible(false); }},
      {"show_again",
       [](Scene& s, pf::Stage& stage) {
         s.picture->setVisible(false);
         stage.markDrawn();
         s.picture->setVisible(true);
       }},
      {"text", [](Scene& s, pf::Stage&) { s.label->setText("Level 12 of 40"); }},
      {"shorter_text", [](Scene& s, pf::Stage&) { s.label->setText("7"); }},
      {"picture_tint",
       [](Scene& s, pf::Stage&) {
         s.shadow->setTint(Color{0.2f, 0, 0, 0.8f});
       }},
      {"picture_size", [](Scene& s, pf::Stage&) { s.picture->setSize(30, 60); }},
      {"picture_frame",
       [](Scene& s, pf::Stage&) {
         s.picture->setFrame({32, 0, 32, 64});
       }},
      {"fill", [](Scene& s, pf::Stage&) { s.card->setFill(Color::rgb255(200, 40, 40)); }},
      {"lines",
       [](Scene& s, pf::Stage&) {
         s.tick->setLines({{{5.5f, 5.5f}, {18.5f, 18.5f}}, {{18.5f, 5.5f}, {5.5f, 18.5f}}});
       }},
      {"line_colour",
       [](Scene& s, pf::Stage&) {
         s.tick->setLine(Color{0.8f, 0, 0, 1}, 5);
       }},
      {"outline",
       [](Scene& s, pf::Stage&) {
         s.tick->setOutline(Color{0, 0, 0, 1}, 3);
       }},
      {"alpha", [](Scene& s, pf::Stage&) { s.card->setAlpha(0.35f); }},
      {"group_alpha", [](Scene& s, pf::Stage&) { s.cell->setAlpha(0.5f); }},
      {"scale", [](Scene& s, pf::Stage&) { s.cell->setScale(1.3f); }},
      {"add_child",
       [](Scene& s, pf::Stage&) {
         auto* badge = s.cell->add<RectObject>(30, 30, 15);
         badge->setPosition(30, -30);
         badge->setFill(Color::rgb255(240, 200, 0));
       }},
      {"remove_child", [](Scene& s, pf::Stage&) { s.cell->child(1).removeSelf(); }},
      {"remove_group", [](Scene& s, pf::Stage&) { s.cell->removeSelf(); }},
      {"to_front", [](Scene& s, pf::Stage&) { s.card->toFront(); }},
      {"to_back_under_the_ground", [](Scene& s, pf::Stage&) { s.picture->toBack(); }},
      {"popup_over_the_scene", [](Scene& s, pf::Stage&) { s.popup->setVisible(true); }},
      {"popup_sliding_in",
       [](Scene& s, pf::Stage& stage) {
         s.popup->setVisible(true);
         s.popup->setY(900);
         s.popupShade->setAlpha(0);
         // Each step of the slide, as the frames of a transition show them.
         for (float y : {800.0f, 640.0f, 510.0f}) {
           stage.markDrawn();
           s.popup->setY(y);
           s.popupShade->setAlpha((900 - y) / 800);
         }
       }},
      {"scroll", [](Scene& s, pf::Stage&) { s.list->content().setY(-137); }},
      {"scroll_a_little", [](Scene& s, pf::Stage&) { s.list->content().setY(-3); }},
      {"scroll_view_moved", [](Scene& s, pf::Stage&) { s.list->setPosition(70, 380); }},
      {"content_area",
       [](Scene&, pf::Stage& stage) {
         stage.setContentArea(pf::ContentArea::forScreen(480, 800).refit(480, 700));
       }},
  };
  return table;
}

// Every change painted over the frame before it, and also as one of a run of frames (the
// intermediate ones drawn), against the whole painting of the result.
TEST_F(IncrementalPaint, EveryKindOfChangeEqualsTheWholePainting) {
  for (const Change& change : changes()) {
    SCOPED_TRACE(change.name);
    makeScreen(width_, height_);
    Scene scene = buildScene(*stage_, picture_, bold_);
    renderer_->draw(*stage_);
    // Draw between the steps of a change that has them, as the loop would.
    change.apply(scene, *stage_);
    expectSameAsWhole(change.name);
  }
}

// The same changes one after another on one screen, each frame over the last.
TEST_F(IncrementalPaint, AChainOfChangesStaysEqualToTheWholePainting) {
  makeScreen(width_, height_);
  Scene scene = buildScene(*stage_, picture_, bold_);
  renderer_->draw(*stage_);
  for (const Change& change : changes()) {
    if (change.name == "remove_group" || change.name == "content_area") continue;
    change.apply(scene, *stage_);
    expectSameAsWhole("chain_" + change.name);
  }
}

// On a tall phone the pictures are stretched past their art's size, and cut by the list's
// edges at fractional places.
TEST_F(IncrementalPaint, ScrollingOnATallPhoneEqualsTheWholePainting) {
  width_ = 1080;
  height_ = 2400;
  makeScreen(width_, height_);
  Scene scene = buildScene(*stage_, picture_, bold_);
  renderer_->draw(*stage_);
  for (float y : {-11.0f, -137.5f, -300.25f}) {
    scene.list->content().setY(y);
    expectSameAsWhole("tall_scroll_" + std::to_string(static_cast<int>(-y)));
  }
}

// What a group's children cover is kept in the tree between frames, where the whole painting
// above shares it: here the truth is the same scene built anew with the change made before
// any frame. A row out of sight comes into it by a change inside it or by a move.
TEST_F(IncrementalPaint, ARowOutOfSightIsPaintedOnceAChangeBringsItIntoSight) {
  const auto row = [](Scene& s, size_t i) -> Group& {
    return static_cast<Group&>(s.list->content().child(i));
  };
  const std::vector<Change> cases = {
      {"grows",
       [&](Scene& s, pf::Stage&) {
         static_cast<RectObject&>(row(s, 8).child(0)).setSize(280, 760);
       }},
      {"moves", [&](Scene& s, pf::Stage&) { row(s, 10).setY(100); }},
      {"gains_a_child",
       [&](Scene& s, pf::Stage&) {
         auto* r = row(s, 9).add<RectObject>(280, 60);
         r->setY(-500);
         r->setFill(Color::rgb255(10, 200, 10));
       }},
  };
  for (const Change& c : cases) {
    SCOPED_TRACE(c.name);
    makeScreen(width_, height_);
    Scene scene = buildScene(*stage_, picture_, bold_);
    renderer_->draw(*stage_);
    c.apply(scene, *stage_);
    renderer_->draw(*stage_);
    const std::string after = captureScreen("row_after_" + c.name);
    makeScreen(width_, height_);
    Scene fresh = buildScene(*stage_, picture_, bold_);
    c.apply(fresh, *stage_);
    const std::string truth = captureScreen("row_truth_" + c.name);
    auto a = loadPng(after), b = loadPng(truth);
    ASSERT_TRUE(a && b);
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x) differing += pixelAt(*a, x, y) != pixelAt(*b, x, y);
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace golden
