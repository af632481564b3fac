// The JSON table store: lenient loading, and saves that never damage the file they replace.
#include "platform/json_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>

#include <thread>
#else
#include <signal.h>
#include <sys/resource.h>
#endif

#include <filesystem>
#include <new>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/files.h"
#include "platform/utf8_path.h"
#include "scratch_dir.h"

using nlohmann::json;
using pf::Dir;
using pf::Files;
using pf::JsonStore;

namespace {

// The names in the directory other than the expected ones: a left-over temporary file shows.
std::vector<std::string> strayNames(const ::test::ScratchDir& dir,
                                    const std::vector<std::string>& known) {
  // Only extra names are reported: an expected name that is absent goes unnoticed, so tests check
  // the contents of those files separately.
  std::vector<std::string> stray;
  for (const auto& name : Files::listDirectory(dir.path())) {
    if (std::find(known.begin(), known.end(), name) == known.end()) stray.push_back(name);
  }
  return stray;
}

#ifndef _WIN32
// Lets writes beyond `bytes` fail with EFBIG, as on a full disk, for the life of the object.
// Windows has no file size limit of a process: its full disk is the e2e tests' matter.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process; only when it is ignored does the oversized write return
    // an error that the save can handle.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back first, while the signal is still ignored, so no write can meet the low
    // limit with the old handler in place.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};
#endif

}  // namespace

TEST(JsonStore, LoadGivesNothingForMissingGarbledOrNonTableFiles) {
  ::test::ScratchDir dir;
  EXPECT_FALSE(JsonStore::loadFile(dir.file("missing.json")));
  EXPECT_FALSE(JsonStore::loadFile(dir.path())) << "a directory";
  // Three kinds of bad input: blank text, text that does not parse (cut short, one brace too many,
  // stray bytes), and valid JSON whose top level is a plain value rather than an object or array.
  const std::string bad[] = {"",     "   \n",      "{",  "{\"isMute\": tru", "{\"a\":1}}",
                             "[1,2", "\xff\xfe{}", "42", "\"settings\"",     "null",
                             "true"};
  for (const auto& contents : bad) {
    EXPECT_FALSE(JsonStore::loadFile(dir.write("bad.json", contents))) << contents;
  }
}

TEST(JsonStore, NestingBeyondTheLimitReadsAsUnreadable) {
  ::test::ScratchDir dir;
  // Even levels open an object and odd ones an array, and the closing loop runs backwards to match
  // them. A depth of 3 gives {"k":[{"k":1}]}, so both kinds of bracket count towards the limit.
  auto nested = [](int depth, const std::string& inner = "") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 ? "[" : "{\"k\":";
    text += inner.empty() ? "1" : inner;
    for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "]" : "}";
    return text;
  };
  // The limit itself still loads; one level more is refused.
  EXPECT_TRUE(JsonStore::loadFile(dir.write("ok.json", nested(JsonStore::kMaxDepth))));
  EXPECT_FALSE(JsonStore::loadFile(dir.write("deep.json", nested(JsonStore::kMaxDepth + 1))));
  EXPECT_FALSE(JsonStore::loadFile(dir.write("deeper.json", nested(100000))))
      << "no stack overflow";
  // Brackets inside strings, escaped quotes among them, are text, not nesting.
  const std::string brackets = "\"\\\"" + std::string(200, '[') + "\"";
  auto table = JsonStore::loadFile(dir.write("text.json", "{\"a\":" + brackets + "}"));
  ASSERT_TRUE(table);
  // The escaped quote decodes to one character, which with the 200 brackets makes 201.
  EXPECT_EQ((*table)["a"].get<std::string>().size(), 201u);
}

TEST(JsonStore, LeftoversOfInterruptedSavesAreRemovedAndNothingElse) {
  ::test::ScratchDir dir;
  Files files(dir.path(), dir.path(), dir.path());
  JsonStore store(files);
  for (const char* name : {".save-a1B2c3", ".save-ZZZZZZ", ".save-short", ".save-toolong1",
                           "settings.json", ".save-a1B2c3.json", "save-abcdef"})
    dir.write(name, "{}");
  // Only ".save-" followed by exactly six characters counts as a leftover. "short" has five,
  // "toolong1" has eight, one name carries an extension and another lacks the leading dot, so two
  // of the seven files go.
  EXPECT_EQ(store.removeLeftovers(), 2);
  EXPECT_EQ(Files::listDirectory(dir.path()),
            (std::vector<std::string>{".save-a1B2c3.json", ".save-short", ".save-toolong1",
                                      "save-abcdef", "settings.json"}));
}

TEST(JsonStore, LoadGivesObjectsAndArrays) {
  ::test::ScratchDir dir;
  EXPECT_EQ(JsonStore::loadFile(dir.write("o.json", "{\"isMute\": true, \"times\": {}}")),
            json({{"isMute", true}, {"times", json::object()}}));
  // The braces make an array here because the elements are not all pairs starting with a string;
  // the object above is built from such pairs.
  EXPECT_EQ(JsonStore::loadFile(dir.write("a.json", " [1, \"2\"]\n")), json({1, "2"}));
}

TEST(JsonStore, LoadReadsDocumentsUnlessResourceIsNamed) {
  ::test::ScratchDir docs, res;
  docs.write("t.json", "{\"from\": \"documents\"}");
  res.write("t.json", "{\"from\": \"resources\"}");
  Files files(res.path(), docs.path(), docs.path());
  JsonStore store(files);
  // Both folders hold the same file name, so the "from" value tells which one was read.
  EXPECT_EQ(store.load("t.json")->at("from"), "documents");
  EXPECT_EQ(store.load("t.json", Dir::Resource)->at("from"), "resources");
}

TEST(JsonStore, SaveReplacesTheWholeFileAndLeavesNothingElse) {
  ::test::ScratchDir docs;
  Files files(docs.path(), docs.path(), docs.path());
  JsonStore store(files);
  // The "old" key is missing from the new table, so a save that merged instead of replacing would
  // fail the comparison below.
  docs.write("settings.json", "{\"old\": 1, \"isMute\": false}");
#ifndef _WIN32
  // A mode unlike the usual 0644 of new files or 0600 of private temporary ones, so that a save
  // which did not carry it over would show.
  chmod(docs.file("settings.json").c_str(), 0640);
#endif

  json table = {{"isMute", true}, {"isLanguage", "de"}, {"name", "Brimble \xc3\xbc"}};
  ASSERT_TRUE(store.save("settings.json", table));
  EXPECT_EQ(store.load("settings.json"), table);
  EXPECT_EQ(strayNames(docs, {"settings.json"}), std::vector<std::string>{});
#ifndef _WIN32
  // Windows keeps no such modes: a file's access comes from its folder.
  struct stat st {};
  ASSERT_EQ(stat(docs.file("settings.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
#endif
}

TEST(JsonStore, SaveWithBrokenUtf8StillWritesValidJson) {
  ::test::ScratchDir docs;
  // The byte 0xff can never occur in UTF-8, and the JSON library's default dump throws on it, so
  // the save has to ask for replacement instead.
  ASSERT_TRUE(JsonStore::saveFile(docs.file("e.json"), json{{"value", "bad \xff text"}}));
  auto loaded = JsonStore::loadFile(docs.file("e.json"));
  ASSERT_TRUE(loaded);
  // The bad byte comes back as U+FFFD, which is the three bytes ef bf bd in UTF-8; the text around
  // it is unchanged.
  EXPECT_EQ(loaded->at("value"), "bad \xef\xbf\xbd text");
}

TEST(JsonStore, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
  ::test::ScratchDir docs;
  const std::string old = "{\"times\": {\"0001\": \"00:01:05\"}}";
  auto target = docs.write("stats.json", old);
  json big = json::object();
  // Each entry takes at least 14 bytes, so the table runs to more than 28000, far beyond the 1000
  // bytes allowed below.
  for (int i = 0; i < 2000; ++i) big["times"][std::to_string(i)] = "00:00:00";

#ifndef _WIN32
  {
    // The disk fills up while the new contents are written.
    FileSizeLimit limit(1000);
    // The limit ends with this block, so the failures further down have causes of their own.
    EXPECT_FALSE(JsonStore::saveFile(target, big));
  }
  EXPECT_EQ(Files::readText(target), old);
  EXPECT_EQ(strayNames(docs, {"stats.json"}), std::vector<std::string>{});
#endif

  // The rename fails after a complete temporary file was written.
  std::filesystem::create_directory(docs.file("taken.json"));
  // A file cannot be renamed over a directory. The file inside shows that the save does not clear
  // the directory away to make room either.
  docs.write("taken.json/inside", "kept");
  EXPECT_FALSE(JsonStore::saveFile(docs.file("taken.json"), big));
  EXPECT_EQ(Files::readText(docs.file("taken.json/inside")), "kept");
  EXPECT_EQ(strayNames(docs, {"stats.json", "taken.json"}), std::vector<std::string>{});

  // No temporary file can be made at all.
  EXPECT_FALSE(JsonStore::saveFile(docs.file("missing/stats.json"), big));
  EXPECT_EQ(strayNames(docs, {"stats.json", "taken.json"}), std::vector<std::string>{});
}

#ifdef _WIN32
// Another program (a virus scanner, a backup) holding the target open: a moment's hold is waited
// out; a lasting one fails the save, leaving the old file and no temporary one.
TEST(JsonStore, ATargetHeldByAnotherProgramIsWaitedForAMomentOnly) {
  ::test::ScratchDir docs;
  const std::string target = docs.write("stats.json", "{\"v\":0}");
  const auto hold = [&] {
    // Sharing is granted for reading only, so while this handle is open nobody else can write,
    // delete or replace the file.
    return CreateFileW(pf::pathOf(target).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE held = hold();
  // Without a real hold the save would succeed and the test would say nothing about waiting, hence
  // the assert.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The handle stays open during the whole call, so the save must give up by itself; waiting
  // without end would hang the test.
  EXPECT_FALSE(JsonStore::saveFile(target, {{"v", 1}}));
  CloseHandle(held);
  EXPECT_EQ(Files::readText(target), "{\"v\":0}");
  EXPECT_EQ(strayNames(docs, {"stats.json"}), std::vector<std::string>{});

  held = hold();
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread release([held] {
    // The hold ends after about 20 milliseconds, within the time the save keeps trying.
    Sleep(20);
    CloseHandle(held);
  });
  EXPECT_TRUE(JsonStore::saveFile(target, {{"v", 2}}));
  // A thread that is still joinable when destroyed terminates the program, so it is joined before
  // the checks.
  release.join();
  EXPECT_EQ(Files::readText(target), "{\"v\":2}");
  EXPECT_EQ(strayNames(docs, {"stats.json"}), std::vector<std::string>{});
}
#endif

TEST(JsonStore, EveryFailedSaveIsHeardAndAnsweredFalse) {
  ::test::ScratchDir docs;
  Files files(docs.path(), docs.path(), docs.path());
  std::vector<std::string> heard;
  // The callback gets the name as it was given to save, not the full path, and a successful save
  // does not call it.
  JsonStore store(files, [&heard](const std::string& name) { heard.push_back(name); });
  EXPECT_TRUE(store.save("fine.json", {{"v", 1}}));
  std::filesystem::create_directory(docs.file("taken.json"));
  EXPECT_FALSE(store.save("taken.json", {{"v", 1}}));
  EXPECT_FALSE(store.save("missing/deeper.json", {{"v", 1}}));
  EXPECT_EQ(heard, (std::vector<std::string>{"taken.json", "missing/deeper.json"}));
}

TEST(JsonStore, ACrashPointStopsEveryChangeFromItsOwnOn) {
  ::test::ScratchDir docs;
  Files files(docs.path(), docs.path(), docs.path());
  JsonStore store(files);
  docs.write("a.json", "{\"v\": 0}");
  docs.write("b.json", "{\"v\": 0}");
  int asked = 0;
  // The second change is the one the process does not survive.
  Files::setCrashPoint([&asked] { return ++asked < 2; });
  EXPECT_TRUE(store.save("a.json", {{"v", 1}}));
  EXPECT_FALSE(store.save("b.json", {{"v", 1}}));
  EXPECT_TRUE(Files::changesStopped());
  EXPECT_FALSE(Files::removeFile(docs.file("a.json")));
  EXPECT_FALSE(store.save("c.json", {{"v", 1}}));
  EXPECT_EQ(asked, 2) << "nothing is asked once the process is gone";
  // The crash point belongs to Files as a whole, not to this store, so it has to be cleared here
  // or it would reach into later tests.
  Files::setCrashPoint(nullptr);

  EXPECT_EQ(store.load("a.json"), json({{"v", 1}}));
  EXPECT_EQ(store.load("b.json"), json({{"v", 0}}));
  // The save that was cut short left its temporary file, as a kill does; nothing else came.
  const auto stray = strayNames(docs, {"a.json", "b.json"});
  ASSERT_EQ(stray.size(), 1u);
  // The stray file holds the complete new table, which shows that the crash point is asked after
  // the temporary file is written and before the rename.
  EXPECT_EQ(store.load(stray[0]), json({{"v", 1}}));
  EXPECT_FALSE(Files::changesStopped());
  EXPECT_TRUE(Files::removeFile(docs.file("a.json")));
  EXPECT_FALSE(Files::exists(docs.file("a.json")));
}

TEST(JsonStore, RunningOutOfMemoryMidSaveKeepsTheOldFileAndNoTemporaryOne) {
  ::test::ScratchDir docs;
  Files files(docs.path(), docs.path(), docs.path());
  JsonStore store(files);
  docs.write("stats.json", "{\"v\": 0}");
  // The last step before the rename: the new text is complete in its temporary file.
  Files::setCrashPoint([]() -> bool { throw std::bad_alloc(); });
  // The exception reaches the caller instead of turning into false, and the temporary file is
  // removed on the way out, unlike after a crash point that answers false.
  EXPECT_THROW(store.save("stats.json", {{"v", 1}}), std::bad_alloc);
  Files::setCrashPoint(nullptr);
  EXPECT_EQ(store.load("stats.json"), json({{"v", 0}}));
  EXPECT_EQ(strayNames(docs, {"stats.json"}), std::vector<std::string>{});
}

// A folder kept in memory: saves, loads, listings and removals as on disk, none of them there.
TEST(JsonStore, AFolderKeptInMemoryPlaysAsTheDiskWithoutTouchingIt) {
  ::test::ScratchDir docs;
  docs.write("settings.json", "{\"isMute\": true}");
  docs.write("stats.json", "{\"v\": 0}");
  // Meant for use before the folder is kept in memory and after that ends; in between, the same
  // calls would show the memory's view.
  const auto onDisk = [&] {
    return std::make_pair(Files::listDirectory(docs.path()),
                          Files::readText(docs.file("stats.json")));
  };
  const auto before = onDisk();
  Files files(docs.path(), docs.path(), docs.path());
  JsonStore store(files);
  // Set by folder, not by store, so the store built above is affected as well.
  Files::keepInMemory(docs.path());

  // What was on disk is read until it changes.
  EXPECT_EQ(store.load("settings.json"), json({{"isMute", true}}));
  EXPECT_TRUE(store.save("stats.json", {{"v", 1}}));
  EXPECT_TRUE(store.save("game_0001.json", {{"cells", "abc"}}));
  EXPECT_EQ(store.load("stats.json"), json({{"v", 1}}));
  EXPECT_TRUE(Files::removeFile(docs.file("settings.json")));
  // The file is still on disk, so a removal has to be remembered in memory; falling back to the
  // disk for an absent name would bring it back.
  EXPECT_FALSE(store.load("settings.json"));
  EXPECT_FALSE(Files::exists(docs.file("settings.json")));
  EXPECT_TRUE(Files::exists(docs.file("game_0001.json")));
  // The listing joins both sources: the added file appears, the removed one is hidden and the
  // changed one is named once.
  EXPECT_EQ(Files::listDirectory(docs.path()),
            (std::vector<std::string>{"game_0001.json", "stats.json"}));
  // Other folders are the disk's as ever.
  ::test::ScratchDir other;
  EXPECT_TRUE(JsonStore::saveFile(other.file("a.json"), {{"v", 2}}));
  EXPECT_EQ(Files::readText(other.file("a.json")), "{\"v\":2}");

  Files::stopKeepingInMemory();
  // The changes are dropped, not written out: the listing and the text of stats.json match the
  // snapshot taken before.
  EXPECT_EQ(onDisk(), before);
  EXPECT_EQ(store.load("settings.json"), json({{"isMute", true}}));
}

TEST(JsonStore, WithNoFolderAtAllEveryDocumentLivesInMemoryAndNoneInTheCurrentFolder) {
  ::test::ScratchDir cwd;
  const auto previous = std::filesystem::current_path();
  // The current folder is shared by the whole process, so it is put back at the end for the tests
  // that follow.
  std::filesystem::current_path(cwd.path());
  // This file is a decoy: a bare name handed to the system would resolve to the current folder and
  // find it.
  cwd.write("settings.json", "{\"isMute\": true}");
  Files files("", "", "");
  JsonStore store(files);
  Files::keepInMemory("");
  EXPECT_FALSE(store.load("settings.json")) << "the current folder is never read";
  EXPECT_TRUE(store.save("stats.json", {{"v", 1}}));
  EXPECT_EQ(store.load("stats.json"), json({{"v", 1}}));
  EXPECT_EQ(store.removeLeftovers(), 0);
  Files::stopKeepingInMemory();
  // Only the decoy remains, so the saved stats.json never reached the disk here.
  EXPECT_EQ(Files::listDirectory(cwd.path()), std::vector<std::string>{"settings.json"});
  std::filesystem::current_path(previous);
}
