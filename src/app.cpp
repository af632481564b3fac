// The app object and the first load of the shared state.
#include "app.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "mod/progress/best_times.h"
#include "mod/resource_check.h"
#include "mod/settings_file.h"

namespace bb {

namespace {

// The web's support library: its log goes to the browser console through the platform.
// Silenced printing silences the console too, whoever writes to it.
class Html5Console : public Html5Functions {
 public:
  Html5Console(const Log& printing, pf::Device& device) : printing_(printing), device_(device) {}
  void log(const std::string& message) override {
    if (!printing_.silenced()) device_.logToConsole(message);
  }
  void popup(const std::string&) override {}

 private:
  const Log& printing_;
  pf::Device& device_;
};

// The calendar of <chrono>, the same on every system (gmtime_r is POSIX's alone).
int utcDate(double epochSeconds) {
  using namespace std::chrono;
  const sys_seconds t{seconds{static_cast<std::time_t>(epochSeconds)}};
  const year_month_day date{floor<days>(t)};
  return static_cast<int>(date.year()) * 10000 +
         static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(date.day()));
}

}  // namespace

App::App(pf::Platform& platform, Config cfg)
    : pf(platform),
      config(std::move(cfg)),
      localize(platform.files.resourceDir()),
      analytics(*this) {}

App::~App() { pf.scenes.removeAll(); }

void App::loadVars() {
  const pf::SystemInfo& info = pf.device().info();

  vars.isAndroid = info.platform == "android";
  vars.isAndroidGoogle = vars.isAndroid && info.targetStore == "google";
  vars.isAndroidAmazon = vars.isAndroid && info.targetStore == "amazon";
  vars.isAppleDevice = info.platform == "ios" && info.targetStore == "apple";
  vars.isHTML5 = info.platform == "html5";
  vars.versionMarker = vars.isAndroid           ? std::to_string(info.androidAppVersionCode)
                       : info.platform == "ios" ? info.appVersionString
                                                : std::string(1, '-');

  if (vars.isHTML5) {
    html5_functions = std::make_unique<Html5Console>(log, pf.device());
    // The browser-information plug-in answers later, once, with its description.
    browserAnswer_ =
        pf.timers.performWithDelay(1, [this, browser = info.browser](const pf::TimerEvent&) {
          vars.html5browser = browser;
          html5_functions->log(*vars.html5browser);
        });
  } else {
    html5_functions = std::make_unique<Html5Placeholder>(log);
  }

  vars.modeDebug = config.developer.isTestMode;
  vars.modeDebugPerformance = config.developer.isTestModePerformance;
  vars.modeDebugBS = config.developer.isTestModeBS;
  vars.modeDebugSafeArea = config.developer.isTestModeSafeArea;
  vars.modeSimulator = info.environment == "simulator";

  log.setSilenced(!vars.modeDebug && !vars.modeSimulator);
  if (vars.isHTML5) log.setSink([this](const std::string& line) { html5_functions->log(line); });
  for (const char* name : {"debug_system", "debug_scene", "debug_other"})
    pf.globals.set(name, "function");

  refreshScreenMetrics();

  puzzles = PuzzleDb::load(pf.store);
  // Before anything is written: without these the game cannot be played at all.
  if (std::string problem = resourceProblem(pf.files, vars, puzzles, localize); !problem.empty())
    throw pf::CannotRun("The game cannot start: " + problem + ".");
  // Saves cut short by a kill or a power cut leave their temporary files behind.
  pf.store.removeLeftovers();

  const nlohmann::json defaults =
      settingsDefaults(vars.versionMarker, utcDate(pf.clock.epochSeconds()));
  nlohmann::json settings = loadSettings(pf.store);
  if (settings.is_null()) {
    settings = nlohmann::json::object();
    saveSettings(pf.store, settings);
  }
  if (completeSettings(settings, defaults)) saveSettings(pf.store, settings);

  createBestTimesIfMissing(pf.store);

  if (chooseLanguage(settings, pf.device().info().preferredLanguage))
    saveSettings(pf.store, settings);
  setLanguage(settingText(settings, "isLanguage", "en"));
  if (!localize.hasEnglish())
    throw pf::CannotRun("The game cannot start: the file " + localize.filePath("en") +
                        " is damaged.");

  if (vars.isAndroidGoogle || (vars.modeSimulator && vars.isAndroid))
    vars.appstore_url =
        config.build.googlePlayHost + "/store/apps/details?id=" + config.app.packageId;
  else if (vars.isAppleDevice)
    vars.appstore_url = config.build.appleStoreUrl;
  else if (vars.isAndroidAmazon)
    vars.appstore_url = config.build.amazonStoreUrl;
  else
    vars.appstore_url.clear();
  vars.policy_url = config.build.policyUrl;
  vars.analytics_appid = config.build.analyticsAppId;
  vars.appRootPath = config.build.appRootPath;

  vars.isAppVersionInstalled = settingText(settings, "isAppVersionInstalled", vars.versionMarker);
  // Only the two difficulties have tabs; any other stored value would show an empty list.
  vars.isLastDifficulty = settingInt(settings, "isLastDifficulty", 1);
  if (vars.isLastDifficulty != 1 && vars.isLastDifficulty != 2) vars.isLastDifficulty = 1;
  vars.isLastPuzzle = settingInt(settings, "isLastPuzzle", 0);
  vars.audio = settingBool(settings, "isMute", false);
  vars.analyticsDateToUse = static_cast<long long>(pf.clock.epochSeconds());
  vars.total_puzzles = static_cast<int>(puzzles.size());

  pf.audio().setVolume(volumeFor(vars.audio));
  // A text missing from a language shows in English and is reported, as a missing key is;
  // from here the usage records have what they need.
  localize.setGapReporter(
      [this](const std::string& message) { analytics.sendEvent("error", message); });
}

void App::setLanguage(const std::string& code) {
  localize.setLocale(code);
  vars.language = code;
  pf.device().setLanguage(code);
}

void App::refreshScreenMetrics() {
  const pf::ContentArea& a = pf.stage.contentArea();
  vars.deviceWidth = a.actualWidth;
  vars.deviceWidthSafe = a.safe.width();
  vars.deviceWidthExtra = a.actualWidth - pf::ContentArea::kWidth;
  vars.deviceWidthExtra_2 = vars.deviceWidthExtra / 2;
  vars.deviceWidthExtra_4 = vars.deviceWidthExtra / 4;
  vars.deviceWidthExtra_8 = vars.deviceWidthExtra / 8;
  vars.deviceWidthExtra_16 = vars.deviceWidthExtra / 16;
  vars.deviceHeight = a.actualHeight;
  vars.deviceHeightSafe = a.safe.height();
  vars.deviceHeightExtra = a.actualHeight - pf::ContentArea::kHeight;
  vars.deviceHeightExtra_2 = vars.deviceHeightExtra / 2;
  vars.deviceHeightExtra_4 = vars.deviceHeightExtra / 4;
  vars.deviceHeightExtra_8 = vars.deviceHeightExtra / 8;
  vars.deviceHeightExtra_16 = vars.deviceHeightExtra / 16;
  vars.insetOverwriteTop = a.insets.top;
  vars.insetOverwriteLeft = a.insets.left;
  vars.insetOverwriteBottom = a.insets.bottom;
  vars.insetOverwriteRight = a.insets.right;
}

}  // namespace bb
