// The command line of the binary: window or headless run, harness script, simulated device.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content_area.h"

namespace pf {

struct Options {
  bool headless = false;
  std::string script;  // "-" for standard input
  std::string trace;
  std::string documentsDir, resourcesDir, tempDir;
  std::string cacheDir;           // what a start keeps to start faster next time; never needed
  int width = 480, height = 800;  // screen pixels
  bool sizeGiven = false;         // --size: the window opens at it even where it does not fit
  Insets insets;
  bool insetsGiven = false;  // named by the user; else a screen that knows its own may set them
  std::string locale;        // device language; empty: the system's
  std::string platform;      // empty: the real one
  std::string store = "none";
  bool simulator = false;
  std::optional<uint64_t> seed;
  std::optional<double> epoch;
  std::string analyticsUrl;
  // Headless: how long each wait lets started HTTP requests finish, so that their answers come
  // at the same point of every run; tests of a server that never answers set it short.
  long httpWaitMs = 10000;
  // The window's renderer: "auto" (accelerated unless the only OpenGL rasterises on the CPU),
  // "accelerated" or "software".
  std::string renderer = "auto";
  bool help = false;
};

// Parses argv; on a bad option gives nothing and writes the reason to error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string optionsHelp();

// The options of a web page's address: the query ("?locale=de&seed=5", the "?" optional), one
// pair per option, named as on the command line without the dashes; a flag takes no value
// ("simulator" or "simulator="). Only the names in allowed count. A pair that is unknown, not
// allowed, repeated or of a bad value is left out with its reason in problems; the rest apply.
Options optionsFromAddress(std::string_view query, const std::set<std::string>& allowed,
                           std::vector<std::string>& problems);

}  // namespace pf
