// Where the tests and benchmarks find the source tree, the game's binary and their own folders.
// The paths live in test_paths.cpp alone, so that no other test file's compile command holds one
// and a clone at another path shares the compiler cache's entries for all of them.
#pragma once

#include <string>

namespace test {

// The source tree the build was configured from.
const std::string& sourceDir();
// The game's binary of this build (a .exe in the Windows build).
const std::string& gameBinary();
// The expected images of the golden tests, in the source tree.
const std::string& goldenExpectedDir();
// Where the golden tests write what they drew, in the build tree.
const std::string& goldenOutputDir();
// The web's cut-down fonts, in the build tree ("" in a build without the tests).
const std::string& fontSubsetDir();
// Open Sans as the build found it: the game's resources, else fonts-open-sans ("" when missing).
const std::string& openSansRegular();
const std::string& openSansBold();

}  // namespace test
