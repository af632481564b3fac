// A program the benchmarks measure from outside: started with its arguments, stopped like a
// closed window.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// Starts program with args; gives its pid, or -1.
inline pid_t spawn(const std::string& program, const std::vector<std::string>& args) {
  const pid_t child = fork();
  if (child != 0) return child;
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// Asks the run to end like a closed window would (SDL turns SIGTERM into a quit), and makes
// sure it does.
inline void stop(pid_t child) {
  kill(child, SIGTERM);
  int status = 0;
  for (int i = 0; i < 40; ++i) {
    if (waitpid(child, &status, WNOHANG) == child) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
}

}  // namespace bench
