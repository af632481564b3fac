// Runs the app: parses the command line, builds the platform, starts the app, runs the loop.
#pragma once

#include <functional>

namespace pf {

class Platform;

// start runs once, guarded, before the first frame. Gives the process exit status.
int runApp(int argc, char** argv, const std::function<void(Platform&)>& start);

}  // namespace pf
