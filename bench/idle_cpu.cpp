// Idle CPU of a whole window run: a static screen left alone for 10 s, measured from outside.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "engine/shapes.h"
#include "platform/app_runner.h"
#include "platform/platform.h"
#include "proc_stats.h"

namespace {

// Forks a child that runs the window and reads that child's CPU time from the parent, so that
// sleeping and measuring here add nothing to the figure. The parent sleeps through the warm-up,
// takes a first reading, sleeps through the measured span and takes a second. The result is the
// difference between the readings, set against the wall time.
constexpr auto kWarmUp = std::chrono::seconds(3);
constexpr auto kMeasured = std::chrono::seconds(10);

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
    return pf::runApp(static_cast<int>(args.size()), args.data(), staticScreen,
                      {.alreadyOpen = "already open"});
  }
  // Start-up work falls before the first reading, so it does not count as idle CPU.
  std::this_thread::sleep_for(kWarmUp);
  const double before = bench::cpuSeconds(child);
  // The span is timed because sleep_for may last longer than asked.
  const auto started = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(kMeasured);
  const double after = bench::cpuSeconds(child);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Both readings must come first: stopping ends and reaps the child, and its pid then no longer
  // names it.
  bench::stop(child);
  if (before < 0 || after < 0) {
    std::fputs("the window run ended early\n", stderr);
    return 1;
  }
  // For example, 0.05 s of CPU over 10.0 s prints 0.50 %.
  std::printf("idle CPU over %.1f s: %.3f s of CPU (%.2f %% of one core)\n", wall, after - before,
              100 * (after - before) / wall);
  return 0;
}
