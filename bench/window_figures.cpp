// The game in a real X window (run it under xvfb-run), driven by synthetic clicks through XTest:
// click to changed pixels, CPU of a cell tap, of opening a puzzle and of a popup, the footprint
// after start and the wakeups of an idle browser screen; a soak of scripted play on request.
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/window_figures [--runs N] [--soak]
//       [--idle-seconds S] [--audio-disk] [--binary PATH] [-- game options...]
// --starts N measures only the time from the start to the window shown, N starts in a row.
// Xvfb has no sound device, so the game runs without one; --audio-disk gives its windows SDL's
// disk driver into /dev/null instead, a device whose thread wakes for every buffer as a sound
// card's does (the headless run that finds the game screen plays no sound either way).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "proc_stats.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A rectangle of the game's window in pixels; the window is 480 x 800, one pixel per unit.
struct Box {
  int x, y, w, h;
  int cx() const { return x + w / 2; }
  int cy() const { return y + h / 2; }
};
constexpr Box kFirstTile{100, 220, 80, 80};  // the browser's first puzzle
constexpr int kCellsTapped = 8;

// Where the game screen's cells and buttons lie, as a headless run of the same game shows them.
struct GameScreen {
  std::vector<Box> cells;
  Box howToPlay{}, popupClose{};
};

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// A port on loopback where nothing listens: the usage records go nowhere, fast.
const char kNowhere[] = "http://127.0.0.1:9";

class GameWindow {
 public:
  GameWindow(Display* display, const std::string& binary, const fs::path& docs,
             const std::vector<std::string>& extra)
      : display_(display) {
    std::vector<std::string> args = {"--documents", docs.string(), "--analytics-url", kNowhere};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = bench::spawn(binary, args);
    startedAt_ = Clock::now();
    // Looked for often, so that the time it took to show is known to a few milliseconds.
    while (!window_ && msSince(startedAt_) < 10000) {
      window_ = find(DefaultRootWindow(display_));
      if (window_) {
        shownMs_ = msSince(startedAt_);
        shownCpuMs_ = bench::liveCpuSeconds(pid_) * 1000;
      } else {
        sleepMs(2);
      }
    }
  }
  ~GameWindow() { bench::stop(pid_); }

  bool ok() const { return window_ != 0; }
  pid_t pid() const { return pid_; }
  double secondsSinceStart() const { return msSince(startedAt_) / 1000; }
  // From the start to the window shown; the game's CPU by then (its own threads, not the
  // renderer probe's child).
  double shownMs() const { return shownMs_; }
  double shownCpuMs() const { return shownCpuMs_; }

  std::vector<char> pixels(const Box& b) {
    XImage* image = XGetImage(display_, window_, b.x, b.y, b.w, b.h, AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return bytes;
  }

  // Presses and releases the left button at the middle of b, as one click.
  void click(const Box& b) {
    pointAt(b);
    press();
  }

  // Clicks b and gives the milliseconds from the press until the pixels of watched differ, or
  // nothing within timeoutMs. The pointer's move and its pause before the press are not counted.
  std::optional<double> clickUntilChanged(const Box& b, const Box& watched, int timeoutMs) {
    const std::vector<char> before = pixels(watched);
    pointAt(b);
    const Clock::time_point at = Clock::now();
    press();
    while (msSince(at) < timeoutMs) {
      if (pixels(watched) != before) return msSince(at);
    }
    return std::nullopt;
  }

 private:
  // Moves the pointer to the middle of b and lets the game see the move before a press.
  void pointAt(const Box& b) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), b.cx(), b.cy(), &rootX,
                          &rootY, &child);
    XTestFakeMotionEvent(display_, -1, rootX, rootY, 0);
    XSync(display_, False);
    sleepMs(5);
  }

  void press() {
    XTestFakeButtonEvent(display_, 1, True, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XSync(display_, False);
  }

  Window find(Window w) {
    Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", True);
    if (pidAtom != None) {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display_, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                             &after, &data) == Success &&
          data) {
        const long owner = count ? *reinterpret_cast<long*>(data) : 0;
        XFree(data);
        XWindowAttributes attributes;
        if (owner == pid_ && XGetWindowAttributes(display_, w, &attributes) &&
            attributes.map_state == IsViewable)
          return w;
      }
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(display_, w, &root, &parent, &children, &n)) {
      for (unsigned int i = 0; i < n && !found; ++i) found = find(children[i]);
      if (children) XFree(children);
    }
    return found;
  }

  Display* display_;
  pid_t pid_ = -1;
  Window window_ = 0;
  Clock::time_point startedAt_;
  double shownMs_ = 0, shownCpuMs_ = 0;
};

Box boxOf(const nlohmann::json& bounds) {
  const int x0 = static_cast<int>(std::ceil(bounds[0].get<double>()));
  const int y0 = static_cast<int>(std::ceil(bounds[1].get<double>()));
  return {x0, y0, static_cast<int>(bounds[2].get<double>()) - x0,
          static_cast<int>(bounds[3].get<double>()) - y0};
}

// Opens the first puzzle in a headless run on a copy of the documents and reads the dump.
std::optional<GameScreen> readGameScreen(const std::string& binary, const fs::path& docs,
                                         const std::vector<std::string>& extra) {
  const fs::path scratch = docs.string() + "_headless";
  fs::remove_all(scratch);
  fs::copy(docs, scratch, fs::copy_options::recursive);
  const fs::path script = scratch / "script.txt", dump = scratch / "game.json";
  std::ofstream(script) << "wait 4000\ntap " << kFirstTile.cx() << " " << kFirstTile.cy()
                        << "\nwait 1500\ndump " << dump.string() << "\n";
  std::vector<std::string> args = {"--headless", "--script", script.string(), "--documents",
                                   (scratch / "docs").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  fs::create_directories(scratch / "docs");
  int status = 0;
  waitpid(bench::spawn(binary, args), &status, 0);
  std::ifstream in(dump);
  const nlohmann::json screen = nlohmann::json::parse(in, nullptr, false);
  fs::remove_all(scratch);
  if (!screen.is_object()) return std::nullopt;
  GameScreen found;
  for (const auto& object : screen["objects"]) {
    const std::string id = object["id"].is_string() ? object["id"].get<std::string>() : "";
    if (!object.value("visible", false)) continue;
    if (id.rfind("cell_", 0) == 0) found.cells.push_back(boxOf(object["bounds"]));
    if (id == "btn_explanation") found.howToPlay = boxOf(object["bounds"]);
    if (id == "popup_explanation_btn_close") found.popupClose = boxOf(object["bounds"]);
  }
  if (found.cells.empty() || found.howToPlay.w <= 0 || found.popupClose.w <= 0) return std::nullopt;
  return found;
}

// CPU time of the process's threads in what happens in the next ms milliseconds after act, in
// milliseconds (the scheduler's nanoseconds, not the 10 ms steps of clock ticks).
template <class Act>
double cpuOf(const GameWindow& game, int ms, const Act& act) {
  const double before = bench::liveCpuSeconds(game.pid());
  act();
  sleepMs(ms);
  return (bench::liveCpuSeconds(game.pid()) - before) * 1000;
}

struct Figures {
  std::vector<double> latencyMs, tapCpuMs, openCpuMs, popupCpuMs, rssMiB, threads, libraries,
      wakeups;
};

// One run: the browser after start, idle, a puzzle opened, its explanation popup, cell taps.
bool measureRun(Display* display, const std::string& binary, const fs::path& docs,
                const std::vector<std::string>& extra, const GameScreen& screen, int idleSeconds,
                Figures& f) {
  // Only the settings stay: the puzzle opens as new, without asking whether to go on.
  for (const auto& entry : fs::directory_iterator(docs))
    if (entry.path().filename() != "settings.json") fs::remove_all(entry.path());
  GameWindow game(display, binary, docs, extra);
  if (!game.ok()) return false;
  sleepMs(4000);  // the splash and the browser's first frame
  f.rssMiB.push_back(bench::residentKb(game.pid()) / 1024.0);
  f.threads.push_back(bench::threadCount(game.pid()));
  f.libraries.push_back(bench::sharedLibraries(game.pid()));
  if (idleSeconds > 0) {
    // The sound device opens only for a sound and closes two seconds after it, its thread
    // with it; the wait keeps any such thread's end out of the measured window.
    sleepMs(2500);
    const long long before = bench::contextSwitches(game.pid());
    sleepMs(idleSeconds * 1000);
    f.wakeups.push_back(static_cast<double>(bench::contextSwitches(game.pid()) - before));
  }
  f.openCpuMs.push_back(cpuOf(game, 1500, [&] { game.click(kFirstTile); }));
  for (int i = 0; i < 3; ++i) {
    f.popupCpuMs.push_back(cpuOf(game, 1000, [&] { game.click(screen.howToPlay); }));
    game.click(screen.popupClose);
    sleepMs(1000);
  }
  // The taps' CPU over all of them, each followed by 300 ms to settle: finer than one tap's.
  int tapped = 0, taps = 0;
  const double tapsBefore = bench::liveCpuSeconds(game.pid());
  for (size_t i = 0; i < screen.cells.size() && tapped < kCellsTapped; ++i) {
    bool changes = true;
    for (int round = 0; round < 3 && changes; ++round) {
      const std::optional<double> latency =
          game.clickUntilChanged(screen.cells[i], screen.cells[i], 250);
      sleepMs(300);
      ++taps;
      changes = latency.has_value();  // a given cell never changes
      if (changes) f.latencyMs.push_back(*latency);
    }
    if (changes) ++tapped;
  }
  f.tapCpuMs.push_back((bench::liveCpuSeconds(game.pid()) - tapsBefore) * 1000 / taps);
  return tapped > 0;
}

// Starts the game count times, each until its window shows: the first start and the median of
// the others (with the renderer's probe remembered from the first, where it is kept).
int measureStarts(Display* display, const std::string& binary, const fs::path& docs,
                  const std::vector<std::string>& extra, int count) {
  std::vector<double> shownMs, cpuMs;
  for (int i = 0; i < count; ++i) {
    GameWindow game(display, binary, docs, extra);
    if (!game.ok()) {
      std::fputs("the game's window did not appear\n", stderr);
      return 1;
    }
    shownMs.push_back(game.shownMs());
    cpuMs.push_back(game.shownCpuMs());
  }
  std::printf("start -> window shown: first %.1f ms (CPU %.1f ms)", shownMs[0], cpuMs[0]);
  if (count > 1) {
    shownMs.erase(shownMs.begin());
    cpuMs.erase(cpuMs.begin());
    std::printf("; the next %d: %.1f ms (CPU %.1f ms)", count - 1, bench::median(shownMs),
                bench::median(cpuMs));
  }
  std::printf("\n");
  return 0;
}

// The first run opens a puzzle once: its explanation popup opens by itself only then.
bool warmUp(Display* display, const std::string& binary, const fs::path& docs,
            const std::vector<std::string>& extra, const GameScreen& screen) {
  GameWindow game(display, binary, docs, extra);
  if (!game.ok()) return false;
  sleepMs(4000);
  game.click(kFirstTile);
  sleepMs(1500);
  game.click(screen.popupClose);
  sleepMs(1000);
  return true;
}

// Scripted play for 30 minutes: RSS at 5 and at 30.
void soak(Display* display, const std::string& binary, const fs::path& docs,
          const std::vector<std::string>& extra, const GameScreen& screen) {
  GameWindow game(display, binary, docs, extra);
  if (!game.ok()) return;
  sleepMs(4000);
  game.click(kFirstTile);
  sleepMs(1500);
  double at5 = 0;
  for (int i = 0; game.secondsSinceStart() < 1800; ++i) {
    game.click(screen.cells[i % screen.cells.size()]);
    sleepMs(150);
    if (i % 200 == 199) {  // now and then the popup, open and closed
      game.click(screen.howToPlay);
      sleepMs(800);
      game.click(screen.popupClose);
      sleepMs(800);
    }
    if (at5 == 0 && game.secondsSinceStart() >= 300) at5 = bench::residentKb(game.pid()) / 1024.0;
  }
  const double at30 = bench::residentKb(game.pid()) / 1024.0;
  std::printf("soak: RSS %.1f MiB at 5 minutes, %.1f MiB at 30 minutes (%+.1f %%)\n", at5, at30,
              100 * (at30 - at5) / at5);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5, idleSeconds = 30, starts = 0;
  bool soakRun = false;
  std::string binary = ::test::gameBinary();
  std::vector<std::string> extra;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (a == "--idle-seconds" && i + 1 < argc) {
      idleSeconds = std::atoi(argv[++i]);
    } else if (a == "--starts" && i + 1 < argc) {
      starts = std::atoi(argv[++i]);
    } else if (a == "--binary" && i + 1 < argc) {
      binary = argv[++i];
    } else if (a == "--soak") {
      soakRun = true;
    } else if (a == "--audio-disk") {
      setenv("SDL_AUDIODRIVER", "disk", 1);
      setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    } else if (a == "--") {
      extra.assign(argv + i + 1, argv + argc);
      break;
    } else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    }
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("no X display: run under xvfb-run\n", stderr);
    return 1;
  }
  // A window may go while the tree is walked (the renderer probe's child makes one and exits):
  // the call fails, which the walk takes as no window, instead of Xlib ending this process.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const fs::path docs =
      fs::temp_directory_path() / ("brimble_window_figures_" + std::to_string(getpid()));
  fs::remove_all(docs);
  fs::create_directories(docs);
  if (starts > 0) {
    const int status = measureStarts(display, binary, docs, extra, starts);
    fs::remove_all(docs);
    XCloseDisplay(display);
    return status;
  }
  // One seed for every run, the headless one too: the same puzzle comes first.
  extra.insert(extra.begin(), {"--seed", "1"});
  const std::optional<GameScreen> screen = readGameScreen(binary, docs, extra);
  if (!screen) {
    std::fputs("the headless run showed no game screen\n", stderr);
    return 1;
  }
  if (!warmUp(display, binary, docs, extra, *screen)) {
    std::fputs("the game's window did not appear\n", stderr);
    return 1;
  }
  if (soakRun) {
    soak(display, binary, docs, extra, *screen);
    fs::remove_all(docs);
    return 0;
  }
  Figures f;
  for (int r = 0; r < runs; ++r) {
    if (!measureRun(display, binary, docs, extra, *screen, idleSeconds, f)) {
      std::fputs("a run failed: no window, or no cell changed\n", stderr);
      return 1;
    }
  }
  fs::remove_all(docs);
  using bench::median;
  std::printf("medians of %d runs (%zu taps)\n", runs, f.latencyMs.size());
  std::printf("click -> changed pixels: %.2f ms (min %.2f, max %.2f)\n", median(f.latencyMs),
              *std::min_element(f.latencyMs.begin(), f.latencyMs.end()),
              *std::max_element(f.latencyMs.begin(), f.latencyMs.end()));
  std::printf("CPU per cell tap: %.2f ms\n", median(f.tapCpuMs));
  std::printf("CPU of opening a puzzle: %.1f ms\n", median(f.openCpuMs));
  std::printf("CPU of one popup opening: %.1f ms\n", median(f.popupCpuMs));
  std::printf("RSS after start: %.1f MiB; threads %.0f; shared libraries %.0f\n", median(f.rssMiB),
              median(f.threads), median(f.libraries));
  if (idleSeconds > 0)
    std::printf("idle wakeups in %d s on the browser screen: %.0f\n", idleSeconds,
                median(f.wakeups));
  XCloseDisplay(display);
  return 0;
}
