// The configuration values this build carries.
#include "config.h"

namespace bb {

// Starts from the defaults in the structs, lays the values of the build's defined macros over
// them, and applies analyticsUrl last, so that a run's endpoint wins over the build's; an empty
// one changes nothing.
Config makeConfig(const std::string& analyticsUrl) {
  Config c;
#ifdef BRIMBLE_APP_ROOT
  c.build.appRootPath = BRIMBLE_APP_ROOT;
#endif
#ifdef BRIMBLE_ANALYTICS_URL
  c.build.analyticsEndpoint = BRIMBLE_ANALYTICS_URL;
#endif
#ifdef BRIMBLE_TEST_MODE
  c.developer.isTestMode = true;
#endif
#ifdef BRIMBLE_TEST_MODE_PERFORMANCE
  c.developer.isTestModePerformance = true;
#endif
#ifdef BRIMBLE_TEST_MODE_BS
  c.developer.isTestModeBS = true;
#endif
#ifdef BRIMBLE_TEST_MODE_SAFE_AREA
  c.developer.isTestModeSafeArea = true;
#endif
  if (!analyticsUrl.empty()) c.build.analyticsEndpoint = analyticsUrl;
  return c;
}

}  // namespace bb
