// Runs the app: parses the command line, builds the platform, starts the app, runs the loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pf {

class Platform;

// start runs once, guarded, before the first frame, and gives what the app keeps alive for the
// run; that is destroyed when the run ends, before the platform. Gives the exit status.
using AppStart = std::function<std::shared_ptr<void>(Platform&)>;

// What the run may have to say for the app before the app exists, in the app's words.
struct RunTexts {
  // A second run on a documents folder that another run holds ends with this, as a native
  // alert in a window and on standard error.
  std::string alreadyOpen;
};

int runApp(int argc, char** argv, const AppStart& start, const RunTexts& texts);

}  // namespace pf
