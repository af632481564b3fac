// The window's last size: written whole, read back, and anything else in its place ignored.
#include "backends/desktop/window_size_file.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/json_store.h"
#include "scratch_dir.h"

namespace pf {
namespace {

// Takes one scratch folder through no file, a saved size, unusable contents and a good file
// written by hand, checking loadWindowSize each time. The first check has to come before the save,
// while the folder is still empty.
TEST(WindowSizeFile, TheSizeLeftIsReadBackAndNothingElseIs) {
  ::test::ScratchDir dir;
  EXPECT_FALSE(loadWindowSize(dir.path())) << "no file yet";
  Files files(dir.path(), dir.path(), dir.path());
  JsonStore store(files);
  saveWindowSize(store, {1366, 700});
  EXPECT_EQ(loadWindowSize(dir.path()), (WindowSize{1366, 700}));

  // Valid JSON is not enough: both sides must be whole numbers in range, so a height of 20 is
  // refused too.
  for (const char* text :
       {"", "{\"width\": 1366", "[1366, 700]", "{\"width\": 1366}",
        "{\"width\": \"1366\", \"height\": 700}", "{\"width\": 1366.5, \"height\": 700}",
        "{\"width\": 1366, \"height\": 20}", "{\"width\": 99999999999, \"height\": 700}",
        "{\"width\": -1366, \"height\": 700}"}) {
    dir.write(kWindowSizeFile, text);
    EXPECT_FALSE(loadWindowSize(dir.path())) << text;
  }
  dir.write(kWindowSizeFile, "{\"height\": 800, \"width\": 480, \"later\": true}");
  EXPECT_EQ(loadWindowSize(dir.path()), (WindowSize{480, 800}));
}

}  // namespace
}  // namespace pf
