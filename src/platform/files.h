// The app's three directories and the few file operations the game needs.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pf {

class Files {
 public:
  // The documents folder's lock file (see folder_lock.h): hidden, and without "game" in its
  // name, so that no listing of saved games or step files ever takes it for one.
  static constexpr const char* kLockName = ".lock";

  Files(std::string resourceDir, std::string documentsDir, std::string tempDir);

  const std::string& resourceDir() const { return resourceDir_; }
  const std::string& documentsDir() const { return documentsDir_; }
  const std::string& tempDir() const { return tempDir_; }
  std::string resourcePath(const std::string& name) const;
  std::string documentsPath(const std::string& name) const;
  std::string tempPath(const std::string& name) const;

  // Every line without its line end (LF or CR LF); nothing when the file cannot be read.
  static std::optional<std::vector<std::string>> readLines(const std::string& path);
  static std::optional<std::string> readText(const std::string& path);
  // The names in a directory (no "." or ".."); empty when it cannot be listed.
  static std::vector<std::string> listDirectory(const std::string& dir);
  // True when the file is gone afterwards; never throws.
  static bool removeFile(const std::string& path);
  static bool exists(const std::string& path);
  // The size in bytes of a regular file (through symbolic links); nothing for anything else.
  static std::optional<long long> fileSize(const std::string& path);

  // For a documents folder that cannot be written: from here on the files directly in dir live
  // in memory, for the run only. A file not changed yet is still read from the disk when dir is
  // a folder that can be read. One folder for the process, as the change listener; an empty dir
  // (no folder at all) takes the bare names the documents paths are then.
  static void keepInMemory(const std::string& dir);
  static void stopKeepingInMemory();
  static bool isKeptInMemory(const std::string& path);
  // Saves text as the file at path, which must be kept in memory.
  static void writeToMemory(const std::string& path, const std::string& text);

  // Called with the path of every file that the store saved or removeFile removed: the web
  // build writes the documents back to the browser's storage then. One listener for the
  // process, since the file system is the process's too; none by default.
  static void setChangeListener(std::function<void(const std::string& path)> listener);
  static void notifyChanged(const std::string& path);

  // Files that come after the start (the web's pictures that no first screen shows): not there
  // yet, but on their way, so that a screen lays out room for them. One set for the process,
  // as the file system is; empty by default.
  static void setArriving(std::set<std::string> paths);
  static bool isArriving(const std::string& path);

  // A test's crash point, asked before every rename of a save and every removal. Once it
  // answers false the process counts as killed there: that change and every later one fail
  // without reaching the disk. None by default; setting one, or none, revives the process.
  static void setCrashPoint(std::function<bool()> proceed);
  // Whether the next rename or removal may reach the disk; false from the crash on.
  static bool mayChange();
  // True once the crash point has stopped the changes: nothing more is written at all.
  static bool changesStopped();

 private:
  std::string resourceDir_, documentsDir_, tempDir_;
};

}  // namespace pf
