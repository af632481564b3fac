// A small tmpfs over a directory for the life of the object, so that tests can give the game a
// disk that fills up or that even root cannot write. Where it can, the test moves to a mount
// namespace of its own first (the game it starts inherits it): a test that crashes takes its
// mount with it, instead of leaving it behind.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace bb::e2e {

class TmpfsMount {
 public:
  // flags as mount(2) takes them (MS_RDONLY), options as tmpfs does ("size=512k").
  TmpfsMount(const std::filesystem::path& dir, unsigned long flags, const std::string& options)
      : dir_(dir) {
    if (::unshare(CLONE_NEWNS) == 0) ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", flags, options.c_str()) == 0;
    error_ = errno;
  }
  ~TmpfsMount() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool mounted() const { return mounted_; }
  const char* error() const { return std::strerror(error_); }

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
  int error_ = 0;
};

}  // namespace bb::e2e
