// The few file operations whose calls differ between systems: POSIX's (Linux and the browser's
// file system) in system_files.cpp, Windows' in the Windows back end.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pf {

// The bytes of a regular file, unchanged (no line ends turned); nothing for a missing or
// unreadable file, a directory or anything else that is not a regular file. Never blocks on a
// FIFO, never throws.
std::optional<std::string> readRegularFile(const std::string& path);
// The size in bytes of a regular file (through symbolic links); nothing for anything else.
std::optional<long long> regularFileSize(const std::string& path);

// The temporary files of replaceFile: kTempPrefix and six letters or digits.
constexpr char kTempPrefix[] = ".save-";
constexpr size_t kTempNameLength = sizeof kTempPrefix - 1 + 6;

// Writes text into a new temporary file in dir (the folder of path), with the old file's
// permissions where the system has them, and flushes it to the disk. Then asks mayMove: false
// leaves the temporary file where it is, as a process killed there would, and fails; true
// replaces path with it in one step (a reader sees the old file or the new one). Any other
// failure removes the temporary file; the old file stays as it was in every case.
bool replaceFile(const std::string& dir, const std::string& path, const std::string& text,
                 const std::function<bool()>& mayMove);
// Makes the renames into dir survive a power cut, where the system needs telling.
void syncDirectory(const std::string& dir);

}  // namespace pf
