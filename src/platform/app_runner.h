// Runs the app: parses the command line, builds the platform, starts the app, runs the loop.
#pragma once

#include <functional>
#include <memory>

namespace pf {

class Platform;

// start runs once, guarded, before the first frame, and gives what the app keeps alive for the
// run; that is destroyed when the run ends, before the platform. Gives the exit status.
using AppStart = std::function<std::shared_ptr<void>(Platform&)>;
int runApp(int argc, char** argv, const AppStart& start);

}  // namespace pf
