// The documents folder's lock on Windows: an exclusive byte-range lock on the lock file, which
// Windows drops when the holding process ends in any way, as flock is dropped on Linux.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/utf8_path.h"

namespace pf {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Read-only folders still lock when the file is there; the lock needs no write access.
HANDLE openLockFile(const std::filesystem::path& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (file != INVALID_HANDLE_VALUE) return file;
  return CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

FolderLock FolderLock::take(const std::string& dir) {
  HANDLE file = openLockFile(pathOf(dir) / Files::kLockName);
  if (file == INVALID_HANDLE_VALUE) return FolderLock(State::Unusable, -1);
  OVERLAPPED start{};
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
    const DWORD reason = GetLastError();
    CloseHandle(file);
    return FolderLock(reason == ERROR_LOCK_VIOLATION ? State::HeldElsewhere : State::Unusable, -1);
  }
  // As a descriptor, which release closes as it does on Linux, the handle with it.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY);
  if (fd < 0) {
    CloseHandle(file);
    return FolderLock(State::Unusable, -1);
  }
  return FolderLock(State::Held, fd);
}

}  // namespace pf
