// Parsing harness scripts: every command's form, comments, and errors with their line.
#include "backends/headless/script.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

// Feeds script texts to parseScript and checks the two halves of its result: the commands, each
// with its source line and one action out of a variant, and the error text. A good script must
// leave the error empty, so that is asserted before any command is looked at. A bad script must
// give the exact message with its line number and no commands. Scripts holding only blanks and
// comments are valid and give neither.
TEST(Script, ParsesEveryCommand) {
  const auto parsed = parseScript(
      "# a comment line\n"
      "\n"
      "wait 250   # trailing comment\n"
      "tap 10 20.5\n"
      "touch moved -3 4\n"
      "drag 1 2 3 4 100\n"
      "tap-id btn_play\n"
      "key back\n"
      "key escape up\r\n"
      "type  hello world#1  \n"
      "alert 2\n"
      "app suspend\n"
      "screenshot out/shot.png\n"
      "dump state.json\n"
      "resize 844 390\n"
      "quit\n");
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  const auto& c = parsed.commands;
  // Sixteen lines less one comment and one blank line. An assertion, since the checks below index
  // up to c[13].
  ASSERT_EQ(c.size(), 14u);

  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(std::get<cmd::Wait>(c[0].action).ms, 250);
  const auto tap = std::get<cmd::Tap>(c[1].action);
  EXPECT_EQ(tap.at.x, 10);
  EXPECT_EQ(tap.at.y, 20.5f);
  const auto touch = std::get<cmd::Touch>(c[2].action);
  EXPECT_EQ(touch.phase, TouchPhase::Moved);
  EXPECT_EQ(touch.at.x, -3);
  const auto drag = std::get<cmd::Drag>(c[3].action);
  EXPECT_EQ(drag.from.y, 2);
  EXPECT_EQ(drag.to.x, 3);
  EXPECT_EQ(drag.ms, 100);
  EXPECT_EQ(std::get<cmd::TapId>(c[4].action).id, "btn_play");
  const auto key = std::get<cmd::Key>(c[5].action);
  EXPECT_EQ(key.name, "back");
  EXPECT_FALSE(key.phase);
  // This line ends in \r\n, so the phase matches only if the carriage return is dropped.
  EXPECT_EQ(std::get<cmd::Key>(c[6].action).phase, KeyPhase::Up);
  // Outer spaces are trimmed, but a # directly after a letter belongs to the text; the one after
  // "wait 250" follows a space and starts a comment.
  EXPECT_EQ(std::get<cmd::Type>(c[7].action).text, "hello world#1");
  EXPECT_EQ(std::get<cmd::PressAlert>(c[8].action).button, 2);
  EXPECT_EQ(std::get<cmd::App>(c[9].action).type, SystemEventType::Suspend);
  EXPECT_EQ(std::get<cmd::Screenshot>(c[10].action).file, "out/shot.png");
  EXPECT_EQ(std::get<cmd::Dump>(c[11].action).file, "state.json");
  const auto resize = std::get<cmd::Resize>(c[12].action);
  EXPECT_EQ(resize.width, 844);
  EXPECT_EQ(resize.height, 390);
  EXPECT_TRUE(std::holds_alternative<cmd::Quit>(c[13].action));
  EXPECT_EQ(c[13].line, 16);
}

TEST(Script, ErrorsNameTheLineAndTheReason) {
  struct Case {
    const char* script;
    const char* error;
  };
  // Sizes are tried just outside the range at 0 and well above it at 9000, and with a fraction.
  const Case cases[] = {
      {"wait 10\njump 1 2\n", "line 2: unknown command \"jump\""},
      {"wait\n", "line 1: usage: wait MS"},
      {"wait -5\n", "line 1: wants milliseconds of 0 or more, got \"-5\""},
      {"wait 1.5\n", "line 1: wants milliseconds of 0 or more, got \"1.5\""},
      {"# c\n\ntap 1\n", "line 3: usage: tap X Y"},
      {"tap 1 y\n", "line 1: wants a number, got \"y\""},
      {"touch pressed 1 2\n",
       "line 1: touch phase must be began, moved, ended or cancelled, "
       "got \"pressed\""},
      {"drag 1 2 3 4\n", "line 1: usage: drag X1 Y1 X2 Y2 MS"},
      {"tap-id\n", "line 1: usage: tap-id ID"},
      {"key a sideways\n", "line 1: key phase must be down or up, got \"sideways\""},
      {"key\n", "line 1: usage: key NAME [down|up]"},
      {"type   # nothing\n", "line 1: type wants the text to type"},
      {"alert 0\n", "line 1: alert wants a button number from 1, got \"0\""},
      {"app pause\n", "line 1: app event must be suspend, resume or exit, got \"pause\""},
      {"dump\n", "line 1: usage: dump FILE.json"},
      {"screenshot a.png b.png\n", "line 1: usage: screenshot FILE.png"},
      {"quit now\n", "line 1: usage: quit"},
      {"resize 800\n", "line 1: usage: resize W H"},
      {"resize 0 600\n", "line 1: wants a size in pixels from 1 to 8192, got \"0\""},
      {"resize 800 9000\n", "line 1: wants a size in pixels from 1 to 8192, got \"9000\""},
      {"resize 800 60.5\n", "line 1: wants a size in pixels from 1 to 8192, got \"60.5\""},
  };
  for (const auto& c : cases) {
    const auto parsed = parseScript(c.script);
    EXPECT_EQ(parsed.error, c.error) << c.script;
    // In the first case a valid wait comes before the bad line, and even that one is not returned.
    EXPECT_TRUE(parsed.commands.empty()) << c.script;
  }
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNoCommands) {
  // The indented # shows that a comment need not start in the first column.
  for (const char* text : {"", "\n\n", "# only\n   # indented\n"}) {
    const auto parsed = parseScript(text);
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_TRUE(parsed.commands.empty());
  }
}

}  // namespace
}  // namespace pf
