// POSIX's file calls: reading in one open, durable replacement by rename, directory syncs.
#include "system_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace pf {

namespace {

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path) {
  // One open, one fstat and reads straight into the string: a delivery pass reads a thousand
  // batch files, and a stream costs a stat of the path, a buffer and a copy more for each.
  // Non-blocking, so that a FIFO in the path opens at once, to be refused as no regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // A directory opens too; it is no file.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  try {
    // One byte more than the size, so that a file that grew meanwhile is read whole too.
    std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t used = 0;
    while (true) {
      if (used == text.size()) text.resize(text.size() * 2);
      const ssize_t got = ::read(fd, text.data() + used, text.size() - used);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return std::nullopt;
      if (got == 0) break;
      used += static_cast<size_t>(got);
    }
    text.resize(used);
    return text;
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<long long> regularFileSize(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<long long>(info.st_size);
}

bool replaceFile(const std::string& dir, const std::string& path, const std::string& text,
                 const std::function<bool()>& mayMove) {
  // mkostemp replaces the six X with letters and digits.
  std::string tempPath =
      (std::filesystem::path(dir) / (std::string(kTempPrefix) + "XXXXXX")).string();
  int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // A save that ends before its rename, by an exception too (out of memory), takes its
  // temporary file along; the target was never touched.
  struct Temporary {
    const std::string& path;
    bool keep = false;
    ~Temporary() {
      if (!keep) ::unlink(path.c_str());
    }
  } temporary{tempPath};

  struct stat old {};
  mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  // Killed here, a process leaves its temporary file behind: a crash point does the same.
  if (written && !mayMove()) {
    temporary.keep = true;
    return false;
  }
  if (!written || ::rename(tempPath.c_str(), path.c_str()) != 0) return false;
  temporary.keep = true;
  return true;
}

// File systems that cannot sync a directory answer with an error; the new file is in place by
// then, so that is not a failed save.
void syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace pf
