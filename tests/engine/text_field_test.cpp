// The text field: its input events, the keyboard focus on the stage, UTF-8 editing.
#include "engine/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stage.h"
#include "fake_text_layout.h"

namespace pf {
namespace {

struct FieldScreen : testing::Test {
  // Records "phase:text" for every event of the field.
  TextField* field(std::vector<std::string>& log) {
    auto* f = stage.root().add<TextField>(200, 40);
    f->setInputListener([&log](const TextInputEvent& e) {
      // Indexed by the value of the phase, so the names must keep the order of that enum.
      static const char* names[] = {"began", "editing", "ended", "submitted"};
      log.push_back(std::string(names[static_cast<int>(e.phase)]) + ":" + e.text);
    });
    return f;
  }

  test::FakeTextLayout layout;
  Stage stage{layout, ContentArea::forScreen(480, 800)};
};

using Log = std::vector<std::string>;

TEST_F(FieldScreen, EventsFollowTheKeyboardAndTheTyping) {
  Log log;
  TextField* f = field(log);
  // Sets the text without an event, which is why the log opens with "began:4". Typing then
  // appends: "4" becomes "41", then "412".
  f->setText("4");
  f->requestKeyboard();
  f->requestKeyboard();
  EXPECT_TRUE(f->hasKeyboard());
  EXPECT_EQ(stage.focusedTextField(), f);
  f->typeText("1");
  f->typeText("2");
  // Empty input changes nothing and sends no event. The second request and the second dismissal
  // stay silent in the same way.
  f->typeText("");
  f->backspace();
  // Submitting reports the text but leaves the keyboard up; "ended" comes from the dismissal after
  // it.
  f->submit();
  f->dismissKeyboard();
  f->dismissKeyboard();
  EXPECT_FALSE(f->hasKeyboard());
  EXPECT_EQ(stage.focusedTextField(), nullptr);
  EXPECT_EQ(
      log, (Log{"began:4", "editing:41", "editing:412", "editing:41", "submitted:41", "ended:41"}));
}

TEST_F(FieldScreen, AnotherFieldTakingTheKeyboardEndsTheFirst) {
  Log log;
  TextField* a = field(log);
  TextField* b = field(log);
  a->requestKeyboard();
  // Both fields write to one log, which fixes the order: the first field hears "ended" before the
  // second hears "began".
  b->requestKeyboard();
  EXPECT_EQ(stage.focusedTextField(), b);
  EXPECT_EQ(log, (Log{"began:", "ended:", "began:"}));
}

TEST_F(FieldScreen, BackspaceRemovesOneCharacterWhateverItsLength) {
  struct Case {
    std::string text, expected;
  };
  // One backspace must take away all bytes of the last character. Dropping a single byte of the
  // three-byte case would leave "a\xE2\x82", which is not valid UTF-8.
  const std::vector<Case> cases = {
      {"ab", "a"},
      {"a\xC3\xA9", "a"},                // é: two bytes
      {"a\xE2\x82\xAC", "a"},            // €: three bytes
      {"a\xF0\x9F\x98\x80", "a"},        // an emoji: four bytes
      {"\xC3\xA9\xC3\xA9", "\xC3\xA9"},  // only the last of two
      {"", ""},
  };
  for (const auto& c : cases) {
    Log log;
    TextField* f = field(log);
    f->setText(c.text);
    f->backspace();
    EXPECT_EQ(f->text(), c.expected);
    EXPECT_EQ(log.size(), c.text.empty() ? 0u : 1u) << "one editing event for a change";
  }
}

TEST_F(FieldScreen, RemovingTheFieldOrItsGroupTakesTheKeyboardAway) {
  Log log;
  TextField* f = field(log);
  f->requestKeyboard();
  f->removeSelf();
  EXPECT_EQ(stage.focusedTextField(), nullptr);
  stage.collectGarbage();

  auto* popup = stage.root().add<Group>();
  TextField* g = field(log);
  // Moves the field from the root into the group, so that removing the group has to find the
  // keyboard's holder further down.
  popup->insert(*g);
  g->requestKeyboard();
  popup->removeSelf();
  EXPECT_EQ(stage.focusedTextField(), nullptr);
  stage.collectGarbage();
  EXPECT_EQ(log, (Log{"began:", "began:"})) << "a removed field sends nothing";
}

// The web lays an input over every field the stage lists: one destroyed must leave the list.
TEST_F(FieldScreen, TheStageListsTheFieldsThatExist) {
  Log log;
  TextField* a = field(log);
  auto* popup = stage.root().add<Group>();
  TextField* b = field(log);
  popup->insert(*b);
  EXPECT_EQ(stage.textFields(), (std::vector<TextField*>{a, b}));
  // The group is removed, not the field, yet after the collection the field must be off the list.
  // Until then its pointer remains valid for whoever is still using the list.
  popup->removeSelf();
  EXPECT_EQ(stage.textFields().size(), 2u) << "kept until collected, between handlers";
  stage.collectGarbage();
  EXPECT_EQ(stage.textFields(), (std::vector<TextField*>{a}));
  a->removeSelf();
  stage.collectGarbage();
  EXPECT_TRUE(stage.textFields().empty());
}

TEST_F(FieldScreen, AListenerMayReplaceItselfAndKeepsItsState) {
  auto* f = stage.root().add<TextField>(200, 40);
  int last = 0;
  // The counter sits inside the listener, so reaching 2 shows that the stored listener itself
  // runs, not a new copy per event.
  f->setInputListener([&last, n = 0](const TextInputEvent&) mutable { last = ++n; });
  f->typeText("a");
  f->typeText("b");
  EXPECT_EQ(last, 2);
  std::string seen;
  f->setInputListener([&, f](const TextInputEvent& e) {
    // Replaces the listener that is running. The next line still uses its captures, so the field
    // must keep the old one alive until it returns. The new one starts with the next event: "abc"
    // first, then "+abcd".
    f->setInputListener([&seen](const TextInputEvent& later) { seen += "+" + later.text; });
    seen += e.text;
  });
  f->typeText("c");
  f->typeText("d");
  EXPECT_EQ(seen, "abc+abcd");
}

TEST_F(FieldScreen, ChangesOfLookAskForAFrame) {
  auto* f = stage.root().add<TextField>(200, 40);
  stage.markDrawn();
  f->setFontSize(24);
  EXPECT_TRUE(stage.needsRedraw());
  stage.markDrawn();
  f->setFontSize(24);
  // The text is empty from the start, so this is a second setter that changes nothing.
  f->setText("");
  EXPECT_FALSE(stage.needsRedraw()) << "no change, no frame";
  f->typeText("x");
  EXPECT_TRUE(stage.needsRedraw());
}

}  // namespace
}  // namespace pf
