// A run in a window: the services it plays with and the loop that drives it, one pair per build
// (SDL's event loop on the desktop, the browser's animation frames on the web).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/app_runner.h"
#include "platform/platform.h"

namespace pf {

// The run's options: the desktop's from its command line, refused whole when one is bad; the
// web's from the page's address, where a bad option is left out and the page runs on.
std::optional<Options> runOptions(int argc, char** argv, std::string& error);

// Why no window can be opened here (no display, or one that cannot be reached); empty when one
// can. SDL's offscreen and dummy drivers count as no display unless SDL_VIDEODRIVER names them:
// a game drawing nowhere would run unseen until killed.
std::string displayProblem();

// Where the options name no size, the window opens at the size it had when the last run
// left it (the desktop keeps it in the documents folder); the page's size is its own.
void openAtRememberedSize(Options& options);

// This build's real alert, audio and device; the audio closes its device on the timers.
void addWindowServices(Services& services, const Options& options, Trace& trace, Timers& timers);

// This build's network client: libcurl on the desktop, the browser's fetch on the web.
std::unique_ptr<HttpClient> makeNetworkHttpClient(Trace& trace);

// Opens the window, starts the app and runs the loop until the app ends; the app goes before
// the platform. On the web the browser drives the loop: this returns 0 at once and the run ends
// later, when the app does.
int runWindow(std::unique_ptr<Platform> platform, const AppStart& start);

// Shows a native alert with the app's name as its title and waits until it is closed; a desktop
// that cannot show one shows nothing (the run has said it on standard error).
void alertBeforeRun(const std::string& message);

// Starts the app (guarded) and then sends the app event "start", as engines do; gives what the
// app keeps alive for the run.
std::shared_ptr<void> startApp(Platform& platform, const AppStart& start);

}  // namespace pf
