// The app configuration and the build settings: fixed values the app is built with.
#pragma once

#include <string>

namespace bb {

struct AppConfig {
  int contentWidth = 480;
  int contentHeight = 800;
  std::string scale = "letterbox";
  std::string xAlign = "left", yAlign = "top";
  int fps = 60;
  int audioPlayFrequency = 22050;
  bool launchReporting = false;
  std::string appName = "Brimble Binary";
  std::string appVersion = "1.2.13";
  std::string packageId = "com.fennora.brimblebinary";
  std::string buildMode = "release";
};

// The maker's links and identifiers. The analytics endpoint is a build setting
// (BRIMBLE_ANALYTICS_URL), empty unless the build names one; the command line or the page's address
// may name another (tests run it against a loopback server).
struct BuildSettings {
  std::string googlePlayHost = "https://play.google.com";
  std::string appleStoreUrl = "https://apps.apple.com/app/brimble-binary/id6443711325";
  std::string amazonStoreUrl =
      "https://www.amazon.com/gp/mas/dl/android?p=com.fennora.brimblebinary";
  std::string policyUrl = "https://www.fennora.com/privacy-policy/";
  std::string analyticsAppId = "20";
  std::string appRootPath;
  std::string facebookUrl = "https://www.facebook.com/fennoragames";
  std::string instagramUrl = "https://www.instagram.com/fennoragames";
  std::string twitterUrl = "https://twitter.com/fennoragames";
  // Empty: no usage record is made, stored or sent, and the hosted service is not started.
  std::string analyticsEndpoint;
};

// Build-time developer switches; all off in the release build.
struct DeveloperSwitches {
  bool isTestMode = false;
  bool isTestModePerformance = false;
  bool isTestModeBS = false;
  bool isTestModeSafeArea = false;
};

struct Config {
  AppConfig app;
  BuildSettings build;
  DeveloperSwitches developer;
};

// The configuration this binary was built with; analyticsUrl, when not empty, replaces the
// endpoint the build names.
Config makeConfig(const std::string& analyticsUrl);

}  // namespace bb
