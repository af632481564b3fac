// The shared app state: platform flags, screen metrics, palette, links, settings copies and
// the fields by which the scenes hand over to each other.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bb {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct Vars {
  // Resource folders.
  std::string audioDir = "audio/", dataDir = "data/", fontDir = "fonts/", imgDir = "images/";

  // Platform flags.
  bool isAndroid = false, isAndroidGoogle = false, isAndroidAmazon = false;
  bool isAppleDevice = false, isHTML5 = false, modeSimulator = false;
  std::string versionMarker = "-";

  // Developer modes, copied from the build's switches.
  bool modeDebug = false, modeDebugPerformance = false, modeDebugBS = false;
  bool modeDebugSafeArea = false;

  // Screen metrics in content units.
  float deviceWidth = 480, deviceWidthSafe = 480, deviceWidthExtra = 0;
  float deviceWidthExtra_2 = 0, deviceWidthExtra_4 = 0, deviceWidthExtra_8 = 0,
        deviceWidthExtra_16 = 0;
  float deviceHeight = 800, deviceHeightSafe = 800, deviceHeightExtra = 0;
  float deviceHeightExtra_2 = 0, deviceHeightExtra_4 = 0, deviceHeightExtra_8 = 0,
        deviceHeightExtra_16 = 0;
  float insetOverwriteTop = 0, insetOverwriteLeft = 0, insetOverwriteBottom = 0,
        insetOverwriteRight = 0;

  // Palette.
  Rgb color_bg1{108, 10, 10}, color_bg2{220, 0, 0}, color_bg3{249, 92, 92};
  Rgb color_txt1{0, 0, 0}, color_txt2{252, 227, 227};
  float overlay_alpha = 0.6f;

  // Links and identifiers.
  std::string appstore_url, policy_url, analytics_appid, appRootPath;

  // From the stored settings, the database and the clock.
  bool audio = false;  // true: muted
  int isLastDifficulty = 1;
  int isLastPuzzle = 0;
  std::string isAppVersionInstalled = "-";
  int total_puzzles = 0;
  long long analyticsDateToUse = 0;
  std::string language = "en";

  // Set at run time by the scenes. The current step of a visit's history, puzzle_step, has
  // one owner, the game's rules (GameRules::puzzleStep), since nothing else reads it.
  std::optional<int> puzzle_id;
  std::optional<int> pzl_boxes;
  // The game is on screen: the back key leaves it instead of offering to quit.
  bool disableQuit = false;
  // The game's puzzle was solved on this visit: its saved game goes when the app leaves it.
  bool gameHadFinished = false;
  std::vector<int> puzzleDifficulties;
  std::vector<float> puzzleDifficultiesPosition;
  std::optional<std::string> parental_mode;
  std::optional<std::string> html5browser;
};

}  // namespace bb
