// The trace: one JSON object per line with the clock's time and the kind first.
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "platform/files.h"
#include "scratch_dir.h"

using nlohmann::json;

TEST(Trace, WritesOneFlushedObjectPerLine) {
  ::test::ScratchDir dir;
  pf::Clock clock;
  pf::Trace trace(clock);
  ASSERT_TRUE(trace.open(dir.file("trace.jsonl")));
  EXPECT_TRUE(trace.isOpen());

  clock.advanceTo(250);
  trace.write("sound", {{"file", "audio/tap.wav"}, {"volume", 0.3}});
  clock.advanceTo(1000);
  trace.write("quit");
  trace.write("error", {{"text", "bad \xff byte"}});

  // Read while the trace is still open: every line must already be on disk.
  auto lines = pf::Files::readLines(dir.file("trace.jsonl"));
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 3u);
  EXPECT_EQ((*lines)[0], R"({"t":250,"kind":"sound","file":"audio/tap.wav","volume":0.3})");
  EXPECT_EQ((*lines)[1], R"({"t":1000,"kind":"quit"})");
  EXPECT_EQ(json::parse((*lines)[2])["text"], "bad \xef\xbf\xbd byte");
}

TEST(Trace, WithoutAFileNothingIsWritten) {
  ::test::ScratchDir dir;
  pf::Clock clock;
  pf::Trace trace(clock);
  EXPECT_FALSE(trace.open(dir.file("missing/trace.jsonl")));
  EXPECT_FALSE(trace.isOpen());
  trace.write("quit");
  EXPECT_TRUE(pf::Files::listDirectory(dir.path()).empty());
}
