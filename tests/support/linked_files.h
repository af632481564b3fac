// Files of the source tree shown in a test's scratch folder without copying them: symbolic
// links, or copies on Windows, where only administrators may make links.
#pragma once

#include <filesystem>

namespace test {

inline void linkFile(const std::filesystem::path& target, const std::filesystem::path& link) {
#ifdef _WIN32
  std::filesystem::copy_file(target, link, std::filesystem::copy_options::overwrite_existing);
#else
  std::filesystem::create_symlink(target, link);
#endif
}

// A copy of the folder and everything in it, made file by file on Windows: MinGW's recursive
// copy takes two folders of one drive for the same one, and refuses a folder named with a
// separator at its end.
inline void copyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
  namespace fs = std::filesystem;
  fs::create_directories(to);
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path copy = to / fs::relative(entry.path(), from);
    if (entry.is_directory())
      fs::create_directories(copy);
    else
      fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
  }
#else
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
#endif
}

inline void linkDirectory(const std::filesystem::path& target, const std::filesystem::path& link) {
#ifdef _WIN32
  copyFolder(target, link);
#else
  std::filesystem::create_directory_symlink(target, link);
#endif
}

}  // namespace test
