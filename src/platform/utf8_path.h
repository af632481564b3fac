// Paths as the app keeps them, UTF-8 text, and as the system takes them.
#pragma once

#include <filesystem>
#include <string>

namespace pf {

// The path that UTF-8 text names. A narrow string alone would be taken in the system's code page
// where paths are UTF-16 (Windows), turning "Jürgen" into other letters; elsewhere the bytes stay.
std::filesystem::path pathOf(const std::string& utf8);
// A path as UTF-8 text, with "/" between its parts on every system, so that names and traces
// read the same everywhere.
std::string utf8Of(const std::filesystem::path& path);

}  // namespace pf
