// Where the documents and cache folders are, by the XDG rules, and what makes one unusable.
#include "platform/app_dirs.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/options.h"
#include "platform/utf8_path.h"
#include "scoped_env.h"
#include "scratch_dir.h"

namespace pf {
namespace {

#ifndef _WIN32
// Checks how the default folders are derived from the environment, and what resolveDirectories()
// reports about a folder it cannot use. The home from the password database, empty when there is
// no entry, is the expected fallback once HOME is of no use; on Windows the system's own known
// folder takes that place. The last test puts obstacles in a scratch directory where the documents
// folder should be, then checks that a missing folder is created.
std::string passwordHome() {
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

TEST(AppDirs, TheDocumentsAndCacheFoldersFollowTheXdgRulesAndNeverTheCurrentFolder) {
  const std::string own = passwordHome();
  ASSERT_FALSE(own.empty()) << "this user has no home in the password database";
  struct Folder {
    const char* variable;
    std::optional<std::string> (*find)();
    std::string underHome;  // where it is in a home without the variable
  };
  struct Case {
    // No value means that the variable is unset, which is a different case from one set to an
    // empty string.
    std::optional<std::string> xdg, home;
    std::string expected;  // "~" for the home without the variable
  };
  // An absolute XDG path wins. A relative, empty or unset one gives way to HOME, and a HOME with
  // the same flaws gives way to the password database.
  const Case cases[] = {
      {"/data/xdg", "/home/kid", "/data/xdg/brimble-binary"},
      {"relative/xdg", "/home/kid", "/home/kid~"},
      {"", "/home/kid", "/home/kid~"},
      {std::nullopt, "/home/kid", "/home/kid~"},
      {std::nullopt, std::nullopt, own + "~"},
      {"relative/xdg", "relative/home", own + "~"},
      {std::nullopt, "", own + "~"},
  };
  for (const Folder& f : {Folder{"XDG_DATA_HOME", defaultDocumentsDir, "/.local/share"},
                          Folder{"XDG_CACHE_HOME", defaultCacheDir, "/.cache"}}) {
    for (const Case& c : cases) {
      // Both variables are set anew for each case, so the result does not depend on the
      // environment the tests were started in.
      test::ScopedEnv xdg(f.variable, c.xdg);
      test::ScopedEnv home("HOME", c.home);
      std::string expected = c.expected;
      // For the cache folder "/home/kid~" becomes "/home/kid/.cache/brimble-binary"; an
      // expectation without the mark is compared as it stands.
      if (expected.back() == '~')
        expected.replace(expected.size() - 1, 1, f.underHome + "/brimble-binary");
      EXPECT_EQ(f.find(), expected)
          << f.variable << " " << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
  }
}

#else
// The roaming application data folder, wherever the user's profile keeps it, and never one
// that the environment's %APPDATA% points elsewhere.
TEST(AppDirs, TheDocumentsFolderIsInTheRoamingApplicationData) {
  PWSTR known = nullptr;
  ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known)));
  const std::filesystem::path roaming(known);
  // The system allocated this string, so it is released here, after the path has taken its own
  // copy.
  CoTaskMemFree(known);
  // Copied into a string, because the pointer from getenv may not survive the change of the
  // variable.
  const std::string before = std::getenv("APPDATA") ? std::getenv("APPDATA") : "";
  _putenv_s("APPDATA", "C:\\elsewhere");
  const std::optional<std::string> dir = defaultDocumentsDir();
  // Put back before the assertions, so that a failure cannot leave the changed value to later
  // tests. An empty value removes the variable, which suits the case where it was unset.
  _putenv_s("APPDATA", before.c_str());
  ASSERT_TRUE(dir);
  EXPECT_EQ(pathOf(*dir), roaming / "brimble-binary");
  EXPECT_EQ(dir->find('\\'), std::string::npos) << *dir << ": parts are joined with /";
}
#endif

TEST(AppDirs, AFolderThatCannotHoldFilesIsNamedWithTheReason) {
  ::test::ScratchDir scratch;
  // A plain file stands where a folder is wanted: once as the folder itself, once as its parent.
  scratch.write("a-file", "x");
  struct Case {
    std::string dir;
    const char* reason;
  };
  std::vector<Case> cases = {
      {scratch.file("a-file"), "a-file"},
      {scratch.file("a-file/under"), "a-file/under"},
  };
#ifndef _WIN32
  // Windows lets only administrators make links.
  std::filesystem::create_directory_symlink(scratch.file("loop"), scratch.file("loop"));
  // The link points to itself, so following it never ends; the reason looked for is part of the
  // system's own error text.
  cases.push_back({scratch.file("loop"), "symbolic links"});
#endif
  for (const Case& c : cases) {
    Options options;
    options.documentsDir = c.dir;
    // The temp folder is usable in each case, so a problem reported for it would be a mix-up with
    // the documents folder.
    options.tempDir = scratch.file("temp");
    const DirectoryProblems problems = resolveDirectories(options);
    EXPECT_NE(problems.documents.find(c.dir), std::string::npos) << problems.documents;
    EXPECT_NE(problems.documents.find(c.reason), std::string::npos) << problems.documents;
    EXPECT_TRUE(problems.temp.empty()) << problems.temp;
  }

  // A usable one is made where missing and passes.
  Options fine;
  // Neither "new" nor "deeper" exists yet, so the missing parent has to be made too.
  fine.documentsDir = scratch.file("new/deeper");
  fine.tempDir = scratch.file("temp");
  EXPECT_TRUE(resolveDirectories(fine).documents.empty());
  EXPECT_TRUE(std::filesystem::is_directory(fine.documentsDir));
}

}  // namespace
}  // namespace pf
