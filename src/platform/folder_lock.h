// The lock that makes one run the only writer of a documents folder.
#pragma once

#include <string>

namespace pf {

// An advisory lock (flock) on a lock file in the folder. The system drops it when the holder's
// process ends in any way, so a crash or a kill never leaves a lock that stops the next start.
// Move-only; the lock goes with the last handle. The web build's page guards its own folder,
// so there every take succeeds.
class FolderLock {
 public:
  enum class State {
    Held,           // this run holds the folder
    HeldElsewhere,  // another run holds it
    Unusable,       // the lock file cannot be opened at all: nobody can hold the folder
  };

  // Takes the lock without waiting. Opening the lock file (creating it when it is missing) is
  // all it changes in the folder.
  static FolderLock take(const std::string& dir);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  State state() const { return state_; }

 private:
  FolderLock(State state, int fd) : state_(state), fd_(fd) {}
  void release();
  State state_;
  int fd_ = -1;
};

}  // namespace pf
