// The trace analytics client: initialisation and events as "analytics" lines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backends/backends.h"
#include "engine/clock.h"
#include "platform/files.h"
#include "platform/trace.h"
#include "scratch_dir.h"

using nlohmann::json;

// Sends events through the analytics client into a trace file and reads the lines back, to check
// the time stamp, the event's name and the parameters of each.
TEST(TraceAnalyticsClient, TracesInitAndEventsWithTheirParameters) {
  ::test::ScratchDir dir;
  pf::Clock clock;
  pf::Trace trace(clock);
  trace.open(dir.file("trace.jsonl"));
  auto analytics = pf::makeTraceAnalyticsClient(trace);
  analytics->init();
  // Moving the clock between the calls shows that a line carries the time of its own call: 0 for
  // init, 2000 for the events.
  clock.advanceTo(2000);
  analytics->logEvent("screen_view", {{"scene", "scene.menu"}});
  analytics->logEvent("ping", {});

  auto lines = pf::Files::readLines(dir.file("trace.jsonl"));
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 3u);
  EXPECT_EQ(json::parse((*lines)[0]), json({{"t", 0}, {"kind", "analytics"}, {"event", "init"}}));
  EXPECT_EQ(json::parse((*lines)[1]), json({{"t", 2000},
                                            {"kind", "analytics"},
                                            {"event", "screen_view"},
                                            {"params", {{"scene", "scene.menu"}}}}));
  // An event logged without parameters still gets an empty object, whereas the init line has no
  // "params" key at all.
  EXPECT_EQ(json::parse((*lines)[2])["params"], json::object());
}
