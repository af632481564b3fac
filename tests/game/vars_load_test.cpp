// The first load of the shared state: platform flags, version marker, store link, screen
// metrics, the stored settings and statistics, and what gets printed in which build.
#include "app_fixture.h"

namespace bb {
namespace {

class VarsLoadTest : public test::AppFixture {
 protected:
  static pf::Options device(const std::string& platform, const std::string& store,
                            bool simulator = false) {
    pf::Options o;
    o.platform = platform;
    o.store = store;
    o.simulator = simulator;
    o.locale = "en";
    return o;
  }
};

TEST_F(VarsLoadTest, PrintingIsSilentInReleaseOnDevicesAndOnInTheSimulator) {
  struct Case {
    const char* platform;
    bool simulator;
    bool prints;
  };
  for (const Case& c : {Case{"linux", false, false}, Case{"linux", true, true},
                        Case{"html5", false, false}, Case{"html5", true, true}}) {
    const std::string what = std::string(c.platform) + (c.simulator ? " simulator" : "");
    ::testing::internal::CaptureStdout();
    startApp(device(c.platform, "none", c.simulator));
    stepTo(16);  // the web build's browser description arrives
    app_->log.debug_system("system line");
    app_->log.debug_scene("scene line");
    app_->log.debug_other("other line");
    app_->html5_functions->log("library line");
    const std::string out = ::testing::internal::GetCapturedStdout();
    for (const char* line : {"system line", "scene line", "other line"})
      EXPECT_EQ(out.find(line) != std::string::npos, c.prints) << what << ": " << out;
    if (std::string(c.platform) == "html5") {
      EXPECT_EQ(app_->vars.html5browser.value_or(""), "Mozilla Firefox") << what;
      EXPECT_EQ(out.find("Mozilla Firefox") != std::string::npos, c.prints) << what << ": " << out;
      EXPECT_EQ(out.find("library line") != std::string::npos, c.prints) << what << ": " << out;
    } else {
      EXPECT_EQ(out.find(Html5Placeholder::kWarning) != std::string::npos, c.prints)
          << what << ": " << out;
      EXPECT_EQ(out.find("library line"), std::string::npos) << what;
    }
    TearDown();
  }
}

}  // namespace
}  // namespace bb
