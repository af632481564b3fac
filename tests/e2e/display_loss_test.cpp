// A window whose X server ends under it: the app's exit runs (traced as "display-lost") before
// Xlib ends the process with status 1, where the game died at once before. Runs under an Xvfb of
// its own; skipped where Xvfb is not installed.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "game_run.h"

namespace bb::e2e {
namespace {

// The exit status that ctest counts as a skip.
constexpr int kSkipped = 77;

// An Xvfb on a display that it picks free itself, ended by stop() or when the object goes.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int ends[2];
    if (pipe(ends) != 0) return;
    std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", "3",  "-screen", "0",
                                     "600x900x24",    "-nolisten",  "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    // Xvfb writes the display's number once it accepts connections.
    pollfd readable{ends[0], POLLIN, 0};
    char number[16] = {};
    if (pid_ > 0 && poll(&readable, 1, 20000) == 1 && read(ends[0], number, sizeof number - 1) > 0)
      name_ = ":" + std::to_string(std::atoi(number));
    close(ends[0]);
  }
  ~VirtualDisplay() { stop(); }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  bool ready() const { return !name_.empty(); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  pid_t pid_ = -1;
};

// Whether the process has ended; it is left to be reaped.
bool hasEnded(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Whether the process ended within 30 s.
bool endsInTime(pid_t pid) {
  for (int i = 0; i < 1500; ++i) {
    if (hasEnded(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool traces(const GameRun& game, const std::string& kind) { return !game.traced(kind).empty(); }

TEST(DisplayLoss, TheServerEndingRunsTheAppsExitBeforeTheProcessEnds) {
  if (!fs::exists("/usr/bin/Xvfb")) {
    std::fputs("Xvfb is not installed: skipped\n", stderr);
    std::_Exit(kSkipped);
  }
  GameRun game;
  VirtualDisplay display;
  ASSERT_TRUE(display.ready());
  pid_t run = -1;
  {
    const ScopedEnvironment onIt({{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}});
    run = game.launch("", {}, "window");
  }
  ASSERT_GT(run, 0);
  // The browser shown: the window is mapped and the loop is waiting on the connection.
  for (int i = 0; i < 1500 && !traces(game, "scene") && !hasEnded(run); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!traces(game, "scene")) {
    kill(run, SIGKILL);
    game.finish(run);
    FAIL() << "no screen was shown: " << game.standardError();
  }
  display.stop();
  if (!endsInTime(run)) {
    kill(run, SIGKILL);
    ADD_FAILURE() << "the run outlived its display";
  }
  EXPECT_EQ(game.finish(run), 1) << game.standardError();
  EXPECT_EQ(game.traced("display-lost").size(), 1u);
}

}  // namespace
}  // namespace bb::e2e
