// The harness's dump and visibility: what counts as seen, clipping by scroll views, labels.
#include "backends/headless/dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scroll_view.h"
#include "engine/shapes.h"
#include "engine/stage.h"
#include "engine/text_field.h"
#include "fake_text_layout.h"

namespace pf {
namespace {

using nlohmann::json;

struct Screen {
  Screen() : stage(layout, ContentArea::forScreen(480, 800)) {}

  // The position is the rectangle's centre: at (240, 400) its 100 by 40 units span 190 to 290
  // across and 380 to 420 down.
  RectObject* rect(Group& parent, const std::string& id, float x, float y) {
    auto* r = parent.add<RectObject>(100, 40);
    r->setId(id);
    r->setPosition(x, y);
    return r;
  }
  // The dump's entry for id (the first one), or null.
  json entry(const std::string& id) {
    // Each call dumps the stage anew, so changes made since the last call are seen.
    const json dump = dumpStage(stage, "", 0, 0);
    for (const json& o : dump["objects"])
      if (o["id"] == id) return o;
    return nullptr;
  }

  // Must stay above stage, which is constructed with it: members are built in this order and
  // destroyed in reverse.
  test::FakeTextLayout layout;
  Stage stage;
};

TEST(Dump, HeaderAndOneObjectInFull) {
  Screen s;
  s.rect(s.stage.root(), "btn_play", 240, 400);
  const json d = dumpStage(s.stage, "scene.menu", 2500, 1700000002.5);
  EXPECT_EQ(d["scene"], "scene.menu");
  EXPECT_EQ(d["time_ms"], 2500);
  EXPECT_EQ(d["epoch"], 1700000002.5);
  ASSERT_EQ(d["objects"].size(), 1u);
  EXPECT_EQ(
      d["objects"][0],
      json::parse(R"({"id":"btn_play","visible":true,"alpha":1,"bounds":[190,380,290,420]})"));
  // An empty scene name is written as null, not as an empty string.
  EXPECT_TRUE(dumpStage(s.stage, "", 0, 0)["scene"].is_null());
}

TEST(Dump, VisibleOnlyWhenDrawnOnScreenAndInsideItsScrollView) {
  Screen s;
  Group& root = s.stage.root();
  s.rect(root, "shown", 240, 400);
  auto* popup = root.add<Group>();
  popup->setId("popup_settings");
  // btn_close is itself visible and on the screen, so only its hidden group can make it count as
  // unseen.
  popup->setVisible(false);
  s.rect(*popup, "btn_close", 240, 400);
  auto* faded = root.add<Group>();
  // The child keeps an opacity of 0.5, so it is the group's 0 that hides it.
  faded->setAlpha(0);
  s.rect(*faded, "btn_faded", 240, 400)->setAlpha(0.5f);
  // Centred at 600, this one begins at 550, past the right edge at 480. half_off spans 420 to 520
  // and still shows 60 units of its width.
  s.rect(root, "off_right", 600, 100);
  s.rect(root, "half_off", 470, 100);

  ScrollViewOptions viewOptions;
  viewOptions.width = 480;
  viewOptions.height = 200;
  auto* view = root.add<ScrollView>(viewOptions);
  // The view covers 100 to 300 down the screen. tile_1 lands at 130 to 170, inside it; tile_9
  // lands at 580 to 620, on the screen but outside the view.
  view->setPosition(0, 100);
  s.rect(view->content(), "tile_1", 240, 50);
  s.rect(view->content(), "tile_9", 240, 500);

  struct Case {
    const char* id;
    bool visible;
  };
  for (const Case& c :
       {Case{"shown", true}, Case{"popup_settings", false}, Case{"btn_close", false},
        Case{"btn_faded", false}, Case{"off_right", false}, Case{"half_off", true},
        Case{"tile_1", true}, Case{"tile_9", false}}) {
    const json e = s.entry(c.id);
    ASSERT_FALSE(e.is_null()) << c.id;
    EXPECT_EQ(e["visible"], c.visible) << c.id;
  }
  // Its own opacity, not the product with its group's.
  EXPECT_EQ(s.entry("btn_faded")["alpha"], 0.5);
  EXPECT_EQ(s.entry("tile_9")["bounds"], json::parse("[190, 580, 290, 620]"));
}

TEST(Dump, TextsWithAndWithoutIdsAndLabelsOfNamedGroups) {
  Screen s;
  auto* button = s.stage.root().add<Group>();
  button->setId("btn_go");
  button->add<RectObject>(100, 40);
  auto* inner = button->add<Group>();
  inner->add<TextObject>("Go", TextStyle{});
  auto* named = button->add<TextObject>("Badge", TextStyle{});
  named->setId("badge");
  auto* field = s.stage.root().add<TextField>(200, 30);
  field->setId("answer_field");
  field->setText("12");

  const json objects = dumpStage(s.stage, "", 0, 0)["objects"];
  std::vector<std::pair<json, json>> seen;
  for (const json& o : objects) seen.emplace_back(o["id"], o.value("text", json()));
  // btn_go takes its label from a text one unnamed group further in. A text without an id still
  // gets an entry, with a null id, while the unnamed rectangle and the unnamed group get none.
  const std::vector<std::pair<json, json>> expected = {
      {"btn_go", "Go"}, {nullptr, "Go"}, {"badge", "Badge"}, {"answer_field", "12"}};
  EXPECT_EQ(seen, expected);
}

TEST(Dump, FindVisiblePicksTheFrontMostShownObject) {
  Screen s;
  auto* back = s.rect(s.stage.root(), "dup", 100, 100);
  // Added later, so it is drawn in front of back and found first; once hidden, it no longer stands
  // in the way.
  auto* front = s.rect(s.stage.root(), "dup", 300, 100);
  EXPECT_EQ(findVisible(s.stage, "dup"), front);
  front->setVisible(false);
  EXPECT_EQ(findVisible(s.stage, "dup"), back);
  back->setAlpha(0);
  EXPECT_EQ(findVisible(s.stage, "dup"), nullptr);
  EXPECT_EQ(findVisible(s.stage, "missing"), nullptr);
}

}  // namespace
}  // namespace pf
