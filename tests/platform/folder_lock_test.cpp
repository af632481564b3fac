// The documents folder's lock: one holder at a time, free again once the holder's handle goes,
// and a lock file that cannot be opened is no holder.
#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/files.h"
#include "scratch_dir.h"

namespace pf {
namespace {

using State = FolderLock::State;

TEST(FolderLock, OneHolderAtATimeUntilItsLastHandleGoes) {
  ::test::ScratchDir dir;
  std::optional<FolderLock> first = FolderLock::take(dir.path());
  EXPECT_EQ(first->state(), State::Held);
  EXPECT_TRUE(Files::exists(dir.file(Files::kLockName)));
  EXPECT_EQ(FolderLock::take(dir.path()).state(), State::HeldElsewhere);

  // A moved handle holds on; the one it came from lets nothing go.
  FolderLock moved = std::move(*first);
  first.reset();
  EXPECT_EQ(FolderLock::take(dir.path()).state(), State::HeldElsewhere);
  { const FolderLock gone = std::move(moved); }
  EXPECT_EQ(FolderLock::take(dir.path()).state(), State::Held);
}

TEST(FolderLock, ALockFileThatCannotBeOpenedHoldsNothing) {
  ::test::ScratchDir dir;
#ifndef _WIN32
  // A link is never followed: nothing is created where it points. (Windows lets only
  // administrators make links.)
  std::filesystem::create_symlink(dir.file("elsewhere"), dir.file(Files::kLockName));
  EXPECT_EQ(FolderLock::take(dir.path()).state(), State::Unusable);
  EXPECT_FALSE(Files::exists(dir.file("elsewhere")));
#endif
  EXPECT_EQ(FolderLock::take(dir.file("missing")).state(), State::Unusable);
}

}  // namespace
}  // namespace pf
