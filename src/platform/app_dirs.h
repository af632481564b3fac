// Where a run keeps its files: resources found beside the binary or in its source tree, the
// documents and temporary directories in the user's usual places.
#pragma once

#include <optional>
#include <string>

namespace pf {

struct Options;

// --resources; else "resources" beside the executable; else an install prefix's
// share/brimble-binary/resources above it; else the source tree it was built from.
std::string findResourceDir(const std::string& given);

// The documents folder by the XDG rules: an absolute $XDG_DATA_HOME, else ~/.local/share, with
// the password database's home when $HOME is unset or relative; nothing without a home, never
// the current folder.
std::optional<std::string> defaultDocumentsDir();

// What resolveDirectories found wrong; empty texts where all is well.
struct DirectoryProblems {
  // Why the documents folder cannot keep progress (missing home, not a folder, not writable).
  std::string documents;
  // Why the temporary folder cannot be created; the run goes on without it.
  std::string temp;
};

// The cache folder by the XDG rules: an absolute $XDG_CACHE_HOME, else ~/.cache; nothing
// without a home.
std::optional<std::string> defaultCacheDir();

// Fills in the directories the options leave empty (the documents and cache folders stay
// empty without a home) and creates the documents and temporary ones; the cache folder is
// made only when something is kept there.
DirectoryProblems resolveDirectories(Options& options);

}  // namespace pf
