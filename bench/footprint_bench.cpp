// Resident memory after start-up: the game headless at 480 x 800 with the software renderer,
// from nothing to the browser drawn. Alone in its process, so that nothing else has grown it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "app_run.h"

namespace {

// A field of /proc/self/status in MiB (the kernel gives kB); -1 when it is not there.
double statusMiB(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
  return -1;
}

void BM_RssAfterStart(benchmark::State& state) {
  for (auto _ : state) {
    bench::AppRun run;
    run.startToBrowser();
    state.counters["rss_MiB"] = statusMiB("VmRSS");
    state.counters["peak_MiB"] = statusMiB("VmHWM");
  }
}
BENCHMARK(BM_RssAfterStart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
