// Idle CPU of a whole window run: a static screen left alone for 10 s, measured from outside.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/app_runner.h"
#include "platform/platform.h"
#include "platform/shapes.h"

namespace {

constexpr auto kWarmUp = std::chrono::seconds(3);
constexpr auto kMeasured = std::chrono::seconds(10);

// User plus system CPU time of every thread of pid, in seconds; negative when it has gone.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return -1;
  // Fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::vector<std::string> f;
  for (std::string w; fields >> w;) f.push_back(w);
  if (f.size() < 13) return -1;
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return (std::stod(f[11]) + std::stod(f[12])) / ticks;  // utime, stime
}

// A screen that never changes: a background, a rounded panel with an outline, a gradient bar.
std::shared_ptr<void> staticScreen(pf::Platform& pf) {
  pf::Group& root = pf.stage.root();
  auto* background = root.add<pf::RectObject>(480, 800);
  background->setPosition(240, 400);
  background->setFill(pf::Color::rgb255(250, 240, 220));
  auto* panel = root.add<pf::RectObject>(400, 300, 24);
  panel->setPosition(240, 300);
  panel->setFill(pf::Color::rgb255(90, 160, 220));
  panel->setStroke(pf::Color::grey255(40));
  auto* bar = root.add<pf::RectObject>(400, 60, 12);
  bar->setPosition(240, 600);
  bar->setGradient({pf::Color::rgb255(255, 200, 80), pf::Color::rgb255(230, 120, 40)});
  return nullptr;
}

// Asks the run to end like a closed window would, and makes sure it does.
void stop(pid_t child) {
  kill(child, SIGTERM);
  int status = 0;
  for (int i = 0; i < 40; ++i) {
    if (waitpid(child, &status, WNOHANG) == child) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 1;
  }
  if (child == 0) {
    std::vector<char*> args = {argv[0]};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    return pf::runApp(static_cast<int>(args.size()), args.data(), staticScreen);
  }
  std::this_thread::sleep_for(kWarmUp);
  const double before = cpuSeconds(child);
  const auto started = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(kMeasured);
  const double after = cpuSeconds(child);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  stop(child);
  if (before < 0 || after < 0) {
    std::fputs("the window run ended early\n", stderr);
    return 1;
  }
  std::printf("idle CPU over %.1f s: %.3f s of CPU (%.2f %% of one core)\n", wall, after - before,
              100 * (after - before) / wall);
  return 0;
}
