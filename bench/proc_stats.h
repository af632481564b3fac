// What /proc tells of a running process: CPU time, resident memory, threads, wakeups, libraries.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

inline std::string procPath(pid_t pid, const std::string& rest) {
  return "/proc/" + std::to_string(pid) + "/" + rest;
}

inline std::vector<std::string> taskIds(pid_t pid) {
  std::vector<std::string> ids;
  if (DIR* dir = opendir(procPath(pid, "task").c_str())) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') ids.emplace_back(entry->d_name);
    closedir(dir);
  }
  return ids;
}

// Time on a CPU of the live threads of pid, in seconds, to the nanosecond (the scheduler's own
// account, /proc/<pid>/task/<tid>/schedstat): fine enough for one tap. Threads that ended are
// not in it.
inline double liveCpuSeconds(pid_t pid) {
  long long ns = 0;
  for (const std::string& id : taskIds(pid)) {
    std::ifstream in(procPath(pid, "task/" + id + "/schedstat"));
    long long onCpu = 0;
    if (in >> onCpu) ns += onCpu;
  }
  return static_cast<double>(ns) / 1e9;
}

// User plus system CPU time of every thread of pid, the ended ones included, in seconds (clock
// ticks: 10 ms steps); negative when the process has gone.
inline double cpuSeconds(pid_t pid) {
  std::ifstream in(procPath(pid, "stat"));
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

// A number field of /proc/<pid>/status ("VmRSS:", "Threads:"), or -1.
inline long statusField(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
  return -1;
}

inline long residentKb(pid_t pid) { return statusField(procPath(pid, "status"), "VmRSS:"); }
inline long threadCount(pid_t pid) { return statusField(procPath(pid, "status"), "Threads:"); }

// Voluntary and involuntary context switches of the live threads: each is a wakeup.
inline long long contextSwitches(pid_t pid) {
  long long total = 0;
  for (const std::string& id : taskIds(pid)) {
    const std::string path = procPath(pid, "task/" + id + "/status");
    total += std::max(0L, statusField(path, "voluntary_ctxt_switches:")) +
             std::max(0L, statusField(path, "nonvoluntary_ctxt_switches:"));
  }
  return total;
}

// Shared libraries mapped into the process, each counted once.
inline int sharedLibraries(pid_t pid) {
  std::ifstream in(procPath(pid, "maps"));
  std::set<std::string> libraries;
  for (std::string line; std::getline(in, line);) {
    const size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string file = line.substr(slash);
    if (file.find(".so") != std::string::npos) libraries.insert(file);
  }
  return static_cast<int>(libraries.size());
}

template <class T>
T median(std::vector<T> values) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace bench
