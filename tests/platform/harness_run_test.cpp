// The headless harness end to end in-process: a small app driven by scripts through runApp.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/shapes.h"
#include "engine/text_field.h"
#include "platform/app_runner.h"
#include "platform/platform.h"
#include "scratch_dir.h"

namespace pf {
namespace {

using nlohmann::json;

// Holds nothing, since TestApp puts its objects straight on the stage's root; it only gives
// gotoScene a scene to show.
class EmptyScene : public Scene {};

// A screen with a button that starts a 255 ms timer which opens an alert, a status text, a
// text field that takes the keyboard when tapped, a button whose listener throws, and a bar
// that slides from x = 0 to 100 in the first 100 ms.
struct TestApp {
  // What the app keeps while it runs; the run drops it before the platform.
  struct Held {
    Registration systemListener;
    Timer pressTimer;
  };
  // The listeners capture this and pf, so the TestApp must outlive the run. The tests own it and
  // read what it recorded after runApp has returned.
  std::shared_ptr<void> start(Platform& pf) {
    auto held = std::make_shared<Held>();
    pf.scenes.registerScene("scene.test", [] { return std::make_unique<EmptyScene>(); });
    pf.scenes.gotoScene("scene.test");
    // Returning true marks the error as handled, and the run goes on. Without this listener a
    // throwing tap ends the run with status 1.
    if (handleErrors) pf.errors.setListener([](const ErrorEvent&) { return true; });
    held->systemListener = pf.input.addSystemListener([this](const SystemEvent& e) {
      systemEvents.push_back(static_cast<int>(e.type));
      return false;
    });

    Group& root = pf.stage.root();
    auto* status = root.add<TextObject>("Idle", TextStyle{});
    status->setId("status");
    status->setPosition(240, 100);

    auto* go = root.add<RectObject>(200, 60);
    go->setId("btn_go");
    go->setPosition(240, 200);
    // held is captured as a plain reference. A shared pointer in a listener on the stage would
    // keep Held alive after the run has dropped it.
    go->addTapListener([this, &pf, status, &held = *held](const TapEvent&) {
      status->setText("Pressed");
      held.pressTimer = pf.timers.performWithDelay(255, [this, &pf, status](const TimerEvent&) {
        timerAt = pf.clock.nowMs();
        // Buttons count from 1, here and in the script's alert command: 1 is Stay, 2 is Leave.
        pf.alert().show("Leave?", "Really?", {"Stay", "Leave"}, [&pf, status](int index) {
          if (index == 1) status->setText("Stayed");
          if (index == 2) pf.device().requestQuit();
        });
      });
      return true;
    });

    auto* field = root.add<TextField>(200, 40);
    field->setId("answer_field");
    field->setPosition(240, 400);
    field->addTapListener([field](const TapEvent&) {
      field->requestKeyboard();
      return true;
    });
    field->setInputListener([this](const TextInputEvent& e) {
      // An Editing event comes with each change of the text and carries the whole text, so typing
      // 12 records 1 and then 12.
      if (e.phase == TextInputPhase::Editing) edits.push_back(e.text);
      if (e.phase == TextInputPhase::Submitted) submitted = e.text;
    });

    auto* boom = root.add<RectObject>(100, 40);
    boom->setId("btn_boom");
    boom->setPosition(240, 600);
    boom->addTapListener([](const TapEvent&) -> bool { throw std::runtime_error("boom"); });

    auto* slider = root.add<RectObject>(20, 20);
    slider->setId("slider");
    // Anchored at its top left corner, the bar has its x position as the left edge of its bounds,
    // which the dumps can then show directly.
    slider->setAnchor(0, 0);
    slider->setPosition(0, 700);
    TweenParams tween;
    tween.timeMs = 100;
    tween.x = 100;
    pf.transitions.to(*slider, tween);
    return held;
  }

  bool handleErrors = false;
  // Stays -1 until the timer fires.
  long long timerAt = -1;
  std::vector<std::string> edits;
  std::string submitted;
  std::vector<int> systemEvents;
};

struct HarnessRun {
  // Returns the status of runApp and leaves the rest behind for the test: the trace and the dumps
  // in dir, the error output in stderrText.
  int run(const std::string& script, TestApp& app) {
    const std::string file = dir.write("script.txt", script);
    // One scratch directory serves as documents, temp and resources folder. The fixed epoch and
    // seed keep a run repeatable, so that the tests can expect exact times.
    std::vector<std::string> args = {"brimble-binary", "--headless",
                                     "--script",       file,
                                     "--trace",        dir.file("trace.jsonl"),
                                     "--documents",    dir.path(),
                                     "--temp",         dir.path(),
                                     "--resources",    dir.path(),
                                     "--epoch",        "1700000000",
                                     "--seed",         "7"};
    // argv points into the strings of args, which must not change from here on: if the vector
    // grew, the strings would move and the pointers would dangle.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int status =
        runApp(static_cast<int>(argv.size()), argv.data(),
               [&app](Platform& pf) { return app.start(pf); }, {.alreadyOpen = "already open"});
    stderrText = testing::internal::GetCapturedStderr();
    return status;
  }
  // A trace that was never written gives an empty list; a line that is not JSON makes the parser
  // throw and fails the test.
  std::vector<json> trace() const {
    std::vector<json> lines;
    std::ifstream in(dir.file("trace.jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }
  std::vector<json> traceOf(const std::string& kind) const {
    std::vector<json> lines;
    for (const json& l : trace())
      if (l["kind"] == kind) lines.push_back(l);
    return lines;
  }
  // A dump that was not written makes the parser throw, which fails the test at once.
  json dump(const std::string& name) const {
    std::ifstream in(dir.file(name));
    return json::parse(in);
  }
  // Gives the first entry with this id, or null when there is none.
  json object(const json& dump, const std::string& id) const {
    for (const json& o : dump["objects"])
      if (o["id"] == id) return o;
    return nullptr;
  }

  ::test::ScratchDir dir;
  std::string stderrText;
};

TEST(HarnessRun, ScriptDrivesTapsTimersAlertsTypingDumpsAndScreenshots) {
  HarnessRun h;
  TestApp app;
  const std::string d = h.dir.path() + "/";
  // Only wait moves the clock on: the first dump is at 50, the tap on btn_go at 100, and
  // everything from the alert on at 400. The timer is due at 355, so the alert is open by then.
  const int status = h.run(
      "wait 50\n"
      "dump " +
          d +
          "mid.json\n"
          "wait 50   # the bar has arrived\n"
          "tap-id btn_go\n"
          "wait 300\n"
          "alert 1\n"
          "tap-id answer_field\n"
          "type 12\n"
          "key back\n"
          "type 3\n"
          "key return\n"
          "dump " +
          d +
          "end.json\n"
          "screenshot " +
          d + "end.png\n",
      app);
  ASSERT_EQ(status, 0) << h.stderrText;

  // Frames on the exact 60 Hz schedule: the transition is half way at 50 ms.
  const json mid = h.dump("mid.json");
  EXPECT_EQ(mid["time_ms"], 50);
  EXPECT_EQ(mid["scene"], "scene.test");
  EXPECT_EQ(h.object(mid, "slider")["bounds"], json::parse("[50, 700, 70, 720]"));
  EXPECT_EQ(h.object(mid, "status")["text"], "Idle");

  // The timer fired at its own due time between two frames (tapped at 100, 350 and 366 are
  // frames).
  EXPECT_EQ(app.timerAt, 355);
  // 12 is typed as two changes, the back key takes the 2 away again, and the 3 makes 13, which
  // return then submits.
  EXPECT_EQ(app.edits, (std::vector<std::string>{"1", "12", "1", "13"}));
  EXPECT_EQ(app.submitted, "13");

  const json end = h.dump("end.json");
  EXPECT_EQ(end["time_ms"], 400);
  // The given epoch plus the 400 ms of the run.
  EXPECT_NEAR(end["epoch"].get<double>(), 1700000000.4, 1e-6);
  EXPECT_EQ(h.object(end, "status")["text"], "Stayed");
  EXPECT_EQ(h.object(end, "answer_field")["text"], "13");
  EXPECT_EQ(h.object(end, "slider")["bounds"], json::parse("[100, 700, 120, 720]"));

  std::ifstream png(h.dir.file("end.png"), std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  // A PNG file begins with a byte that is no letter, followed by the letters PNG, so the
  // comparison starts at the second byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  const auto scenes = h.traceOf("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "scene.test");
  const auto alerts = h.traceOf("alert");
  ASSERT_EQ(alerts.size(), 1u);
  // The alert is stamped with the timer's due time, not with that of the next frame at 366.
  EXPECT_EQ(alerts[0]["t"], 355);
  EXPECT_EQ(alerts[0]["title"], "Leave?");
  EXPECT_EQ(alerts[0]["buttons"], json::parse(R"(["Stay", "Leave"])"));
  // The first button does not ask to quit, and a script that simply reaches its end writes no quit
  // line either.
  EXPECT_TRUE(h.traceOf("quit").empty());
}

// The width and height in a PNG's header.
std::pair<int, int> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG stores its numbers with the highest byte first: 00 00 03 4C is 3 * 256 + 76 = 844.
  const auto at = [&header](int i) {
    return header[i] << 24 | header[i + 1] << 16 | header[i + 2] << 8 | header[i + 3];
  };
  // The signature takes 8 bytes, and the length and type of the first chunk another 8, so the
  // width starts at byte 16 and the height at byte 20.
  return {at(16), at(20)};
}

TEST(HarnessRun, AResizeTurnsTheScreenAndTheDumpReportsTheContentArea) {
  HarnessRun h;
  TestApp app;
  const std::string d = h.dir.path() + "/";
  const int status = h.run("resize 844 390\nwait 100\ndump " + d + "mid.json\nwait 200\ndump " + d +
                               "end.json\nscreenshot " + d + "end.png\ntap 480 200\n",
                           app);
  ASSERT_EQ(status, 0) << h.stderrText;
  // Until it has settled, the old layout fitted whole; then laid out for the new screen.
  const json mid = h.dump("mid.json")["content"];
  EXPECT_EQ(mid["pixels"], json::parse("[844, 390]"));
  EXPECT_EQ(mid["size"], json::parse("[480, 800]"));
  // 480 by 800 fitted whole into 844 by 390 is scaled by 390 / 800 and fills only 234 pixels of
  // the width, so the layout begins some way in from the left edge.
  EXPECT_GT(mid["origin"][0].get<double>(), 0);
  const json end = h.dump("end.json")["content"];
  EXPECT_EQ(end["pixels"], json::parse("[844, 390]"));
  // The height stays at 800 units and the width follows the screen: 844 * 800 / 390 = 1731.28.
  EXPECT_EQ(end["size"], json::parse("[1731.28, 800]"));
  // 390 / 800 is 0.4875, which the dump rounds to two places.
  EXPECT_EQ(end["scale"], 0.49);
  EXPECT_EQ(end["origin"], json::parse("[0, 0]"));
  EXPECT_EQ(end["safe"], json::parse("[0, 0, 1731.28, 800]"));
  EXPECT_EQ(pngSize(h.dir.file("end.png")), (std::pair{844, 390}));
}

TEST(HarnessRun, AppAskingToQuitEndsTheRunWithZeroAndAQuitLine) {
  HarnessRun h;
  TestApp app;
  // Tapped at 0, the button has its timer due at 255, so the alert is open when the wait ends at
  // 300. Its second button asks to quit.
  const int status = h.run(
      "tap-id btn_go\n"
      "wait 300\n"
      "alert 2\n"
      "dump " +
          h.dir.file("after.json") + "\n",
      app);
  EXPECT_EQ(status, 0) << h.stderrText;
  const auto lines = h.trace();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["kind"], "quit");
  EXPECT_EQ(lines.back()["t"], 300);
  // The run ended before the script reached its dump, so there is no such file.
  EXPECT_FALSE(std::ifstream(h.dir.file("after.json")).good());
}

TEST(HarnessRun, AppExitRunsTheListenersThenEndsTheRun) {
  HarnessRun h;
  TestApp app;
  const int status =
      h.run("app suspend\napp resume\napp exit\ndump " + h.dir.file("after.json") + "\n", app);
  EXPECT_EQ(status, 0) << h.stderrText;
  // Start comes from the run itself, without a command in the script. Exit must still reach the
  // listener before the run ends.
  EXPECT_EQ(app.systemEvents, (std::vector<int>{static_cast<int>(SystemEventType::Start),
                                                static_cast<int>(SystemEventType::Suspend),
                                                static_cast<int>(SystemEventType::Resume),
                                                static_cast<int>(SystemEventType::Exit)}));
  EXPECT_FALSE(std::ifstream(h.dir.file("after.json")).good());
}

TEST(HarnessRun, FailingCommandsStopWithStatusOneAndTheirLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"wait 10\ntap-id nothing\n", "line 2: no visible object with id \"nothing\"\n"},
      {"# first\nalert 1\n", "line 2: no alert is open\n"},
      {"type 5\n", "line 1: no text field has the keyboard\n"},
      {"wait 1\nfly away\n", "line 2: unknown command \"fly\"\n"},
      {"tap-id btn_go\nwait 300\nalert 3\n",
       "line 3: the alert \"Leave?\" has no button 3 (it has 2)\n"},
      {"wait 1\ntap-id btn_boom\nwait 1\n", "line 2: unhandled error\n"},
  };
  for (const Case& c : cases) {
    // A fresh directory and app for each case, so that no trace or state carries over.
    HarnessRun h;
    TestApp app;
    EXPECT_EQ(h.run(c.script, app), 1) << c.script;
    // Only the end is compared, since other output may come before the error.
    EXPECT_TRUE(h.stderrText.ends_with(c.error)) << h.stderrText;
  }
}

TEST(HarnessRun, HandledErrorIsTracedAndTheRunGoesOn) {
  HarnessRun h;
  TestApp app;
  app.handleErrors = true;
  // The second tap shows that the script is carried on after the error; if the run had stopped
  // there, the status would not be 0.
  EXPECT_EQ(h.run("tap-id btn_boom\nwait 20\ntap-id btn_go\n", app), 0) << h.stderrText;
  const auto errors = h.traceOf("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["text"], "boom");
}

}  // namespace
}  // namespace pf
