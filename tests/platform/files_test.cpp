// Files: paths in the three directories, reading lines and text, listing, deleting.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/json_store.h"
#include "scratch_dir.h"

using pf::Files;

TEST(Files, PathsLieInTheirDirectories) {
  Files files("/res", "/docs", "/tmp/t");
  EXPECT_EQ(files.resourcePath("data/puzzles.json"), "/res/data/puzzles.json");
  EXPECT_EQ(files.documentsPath("settings.json"), "/docs/settings.json");
  EXPECT_EQ(files.tempPath("shot.png"), "/tmp/t/shot.png");
  // With an empty directory the bare name comes back, without a leading slash that would turn it
  // into an absolute path.
  EXPECT_EQ(Files("", "", "").documentsPath("a.json"), "a.json");
}

TEST(Files, ReadLinesSplitsOnEitherLineEnd) {
  ::test::ScratchDir dir;
  struct Case {
    const char* contents;
    std::vector<std::string> lines;
  };
  // A line end at the very end adds no empty last line, an empty line in between is kept, and a
  // carriage return without a line feed stays inside its line.
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\r\n\r\nthree", {"one", "", "three"}},
      {"a\rb\n", {"a\rb"}},
  };
  for (const auto& c : cases) {
    auto lines = Files::readLines(dir.write("lines.txt", c.contents));
    ASSERT_TRUE(lines) << c.contents;
    EXPECT_EQ(*lines, c.lines) << c.contents;
  }
}

TEST(Files, UnreadablePathsGiveNothing) {
  ::test::ScratchDir dir;
  EXPECT_FALSE(Files::readText(dir.file("missing.txt")));
  EXPECT_FALSE(Files::readLines(dir.file("missing.txt")));
  // A directory must be refused like a missing file, although some systems let it be opened for
  // reading.
  EXPECT_FALSE(Files::readText(dir.path()));
  EXPECT_FALSE(Files::readLines(dir.path()));
#ifndef _WIN32
  // Refused without waiting for a writer that never comes (Windows' folders hold no FIFOs).
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(Files::readText(dir.file("fifo")));
#endif
}

TEST(Files, ReadTextKeepsBytes) {
  ::test::ScratchDir dir;
  std::string large(3 << 20, 'x');
  // Marks 4093 bytes apart fall at a different place in each neighbouring 4096-byte block, so a
  // lost or swapped block would change the result.
  for (size_t i = 0; i < large.size(); i += 4093) large[i] = static_cast<char>(i);
  // The length is spelled out because the text holds a zero byte, at which a conversion from a
  // plain literal would stop.
  const std::string cases[] = {std::string("a\0b\r\n\xff", 6), "", large};
  for (const auto& bytes : cases)
    EXPECT_EQ(Files::readText(dir.write("bin", bytes)), bytes) << bytes.size() << " bytes";
}

TEST(Files, ListDirectoryGivesSortedNamesOnly) {
  ::test::ScratchDir dir;
  // Written in the wrong order, so that the listing has something to sort.
  dir.write("b.json", "{}");
  dir.write("a.json", "{}");
  std::filesystem::create_directory(dir.file("sub"));
  EXPECT_EQ(Files::listDirectory(dir.path()),
            (std::vector<std::string>{"a.json", "b.json", "sub"}));
  EXPECT_TRUE(Files::listDirectory(dir.file("missing")).empty());
  // Listing a file gives an empty list, just as listing a missing directory does.
  EXPECT_TRUE(Files::listDirectory(dir.file("a.json")).empty());
}

TEST(Files, RemoveFileDeletesFilesOnly) {
  ::test::ScratchDir dir;
  auto path = dir.write("game0001.json", "{}");
  EXPECT_TRUE(Files::exists(path));
  EXPECT_TRUE(Files::removeFile(path));
  EXPECT_FALSE(Files::exists(path));
  EXPECT_TRUE(Files::removeFile(path)) << "a file already gone counts as removed";

  // The directory is empty, so an ordinary remove call could delete it; removeFile has to refuse
  // it all the same.
  std::filesystem::create_directory(dir.file("sub"));
  EXPECT_FALSE(Files::removeFile(dir.file("sub")));
  EXPECT_TRUE(Files::exists(dir.file("sub")));
}

// The web build writes the documents back to the browser's storage on this signal: every
// change must give it, and a failed or needless operation none.
TEST(Files, SavesAndRemovalsTellTheChangeListener) {
  ::test::ScratchDir dir;
  int changes = 0;
  std::string last;
  // The listener is set on the class, not on one Files object, and captures locals of this test by
  // reference. It must therefore be replaced by an empty one before the test returns.
  Files::setChangeListener([&](const std::string& path) { ++changes, last = path; });
  pf::Files files(dir.path(), dir.path(), dir.path());
  pf::JsonStore store(files);
  EXPECT_TRUE(store.save("settings.json", {{"isMute", true}}));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(last, files.documentsPath("settings.json"));
  // The folder "missing" does not exist, so the file cannot be created.
  EXPECT_FALSE(pf::JsonStore::saveFile(dir.file("missing/x.json"), {{"a", 1}}));
  EXPECT_EQ(changes, 1) << "a failed save changed nothing";
  EXPECT_TRUE(Files::removeFile(files.documentsPath("settings.json")));
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(Files::removeFile(files.documentsPath("settings.json")));
  EXPECT_EQ(changes, 2) << "nothing was there to remove";
  std::filesystem::create_directory(dir.file("sub"));
  EXPECT_FALSE(Files::removeFile(dir.file("sub")));
  EXPECT_EQ(changes, 2);
  Files::setChangeListener({});
}
