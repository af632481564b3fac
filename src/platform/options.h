// The command line of the binary: window or headless run, harness script, simulated device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content_area.h"

namespace pf {

struct Options {
  bool headless = false;
  std::string script;  // "-" for standard input
  std::string trace;
  std::string documentsDir, resourcesDir, tempDir;
  int width = 480, height = 800;  // screen pixels
  Insets insets;
  std::string locale;    // device language; empty: the system's
  std::string platform;  // empty: the real one
  std::string store = "none";
  bool simulator = false;
  std::optional<uint64_t> seed;
  std::optional<double> epoch;
  std::string analyticsUrl;
  bool help = false;
};

// Parses argv; on a bad option gives nothing and writes the reason to error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string optionsHelp();

}  // namespace pf
