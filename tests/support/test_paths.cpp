// The paths of test_paths.h, as the build defines them for this file alone.
#include "test_paths.h"

namespace test {

// Turns path macros from the build into strings, each made on the first call and kept until the
// program exits, so callers may hold the references.
const std::string& sourceDir() {
  static const std::string dir = BRIMBLE_SOURCE_DIR;
  return dir;
}

const std::string& gameBinary() {
  static const std::string binary = BRIMBLE_BINARY;
  return binary;
}

const std::string& goldenExpectedDir() {
  // The first call also makes sourceDir's string if needed, so the order of first calls does not
  // matter.
  static const std::string dir = sourceDir() + "/tests/golden/expected";
  return dir;
}

const std::string& goldenOutputDir() {
  static const std::string dir = BRIMBLE_GOLDEN_OUTPUT;
  return dir;
}

const std::string& fontSubsetDir() {
  static const std::string dir = BRIMBLE_FONT_SUBSET_DIR;
  return dir;
}

const std::string& openSansRegular() {
  static const std::string font = BRIMBLE_OPEN_SANS_REGULAR;
  return font;
}

const std::string& openSansBold() {
  static const std::string font = BRIMBLE_OPEN_SANS_BOLD;
  return font;
}

}  // namespace test
