// Where the system keeps a user's data and this program, asked in each system's own way:
// POSIX's in system_dirs.cpp, Windows' in the Windows back end. Paths are UTF-8.
#pragma once

#include <optional>
#include <string>

namespace pf {

// The running program's own file; nothing when the system does not say.
std::optional<std::string> executablePath();
// The folder that programs keep their users' data in: an absolute $XDG_DATA_HOME, else
// ~/.local/share, with the password database's home when $HOME is unset or relative (Linux);
// the roaming application data folder (Windows). Nothing without one.
std::optional<std::string> userDataHome();
// The folder for what may be thrown away and made again: an absolute $XDG_CACHE_HOME, else
// ~/.cache (Linux); the local application data folder (Windows). Nothing without one.
std::optional<std::string> userCacheHome();
// Why files cannot be made in the folder dir, without writing anything to find out; empty when
// they can.
std::string writeProblem(const std::string& dir);

}  // namespace pf
