// Where a run keeps its files: resources found beside the binary or in its source tree, the
// documents and temporary directories in the user's usual places.
#pragma once

#include <string>

namespace pf {

struct Options;

// --resources; else "resources" beside the executable; else the source tree it was built from.
std::string findResourceDir(const std::string& given);

// Fills in the directories the options leave empty and creates the documents and temporary
// ones. Gives the reason when one cannot be created; the run goes on without it.
std::string resolveDirectories(Options& options);

}  // namespace pf
