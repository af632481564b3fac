// The accelerated renderer's probe in a child process: a hidden window, a renderer, its names.
#include "renderer_probe.h"

#include <SDL.h>

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#endif

#include "renderer_choice.h"

namespace pf::sdl {

#if defined(__EMSCRIPTEN__) || defined(_WIN32)

// No fork: the caller asks in this process.
std::optional<AcceleratedRenderer> probeAcceleratedRenderer(int) { return std::nullopt; }

#else

namespace {

// The shared libraries mapped into this process.
std::set<std::string> mappedLibraries() {
  std::set<std::string> found;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const size_t path = line.find('/');
    if (path != std::string::npos && line.find(".so", path) != std::string::npos)
      found.insert(line.substr(path));
  }
  return found;
}

// The child's answer: SDL's name, the OpenGL string and the libraries that video and the
// renderer loaded, a line each; nothing when it made none.
[[noreturn]] void answerAndExit(int fd) {
  std::string answer;
  const std::set<std::string> before = mappedLibraries();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN)) {
      if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
        const std::string name = rendererName(renderer);
        answer = name + "\n" + currentGlRenderer(name);
        for (const std::string& library : mappedLibraries())
          if (!before.count(library)) answer += "\n" + library;
      }
    }
  }
  for (size_t sent = 0; sent < answer.size();) {
    const ssize_t n = write(fd, answer.data() + sent, answer.size() - sent);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  // No teardown and no exit handlers: they belong to the parent's state, copied here.
  _exit(0);
}

// What the child wrote until it closed its end, or nothing if it took longer than timeoutMs.
std::optional<std::string> readAnswer(int fd, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string answer;
  char buffer[512];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd readable{fd, POLLIN, 0};
    if (left <= 0 || poll(&readable, 1, static_cast<int>(left)) <= 0) return std::nullopt;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) return std::nullopt;
    if (n == 0) return answer;
    answer.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

std::optional<AcceleratedRenderer> probeAcceleratedRenderer(int timeoutMs) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return std::nullopt;
  int ends[2];
  if (pipe(ends) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    answerAndExit(ends[1]);
  }
  close(ends[1]);
  if (child < 0) {
    close(ends[0]);
    return std::nullopt;
  }
  const std::optional<std::string> answer = readAnswer(ends[0], timeoutMs);
  close(ends[0]);
  // A driver that hangs costs this one wait and the accelerated renderer.
  if (!answer) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  AcceleratedRenderer found;
  if (!answer || answer->find('\n') == std::string::npos) return found;
  std::istringstream lines(*answer);
  found.made = true;
  std::getline(lines, found.name);
  std::getline(lines, found.gl);
  for (std::string library; std::getline(lines, library);) found.libraries.push_back(library);
  return found;
}

#endif

}  // namespace pf::sdl
