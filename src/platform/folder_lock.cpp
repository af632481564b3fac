// Taking and dropping the documents folder's lock.
#include "folder_lock.h"

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#endif
#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include <filesystem>
#include <utility>

#include "files.h"

namespace pf {

#ifdef __EMSCRIPTEN__

FolderLock FolderLock::take(const std::string&) { return FolderLock(State::Held, -1); }

#elif !defined(_WIN32)

namespace {

// Read-only folders still lock when the file is there; flock needs no write access.
int openLockFile(const std::string& path) {
  int fd = -1;
  do {
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) return fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

FolderLock FolderLock::take(const std::string& dir) {
  const int fd = openLockFile((std::filesystem::path(dir) / Files::kLockName).string());
  if (fd < 0) return FolderLock(State::Unusable, -1);
  int locked = -1;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return FolderLock(State::Held, fd);
  const int reason = errno;
  close(fd);
  return FolderLock(reason == EWOULDBLOCK ? State::HeldElsewhere : State::Unusable, -1);
}

#endif
// Windows' take, a byte-range lock, is in the Windows back end.

FolderLock::FolderLock(FolderLock&& other) noexcept
    : state_(other.state_), fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    release();
    state_ = other.state_;
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() { release(); }

void FolderLock::release() {
#ifndef __EMSCRIPTEN__
  if (fd_ >= 0) close(fd_);
#endif
  fd_ = -1;
}

}  // namespace pf
