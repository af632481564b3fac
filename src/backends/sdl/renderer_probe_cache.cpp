// The renderer probe's cache file: the answer, what it was found in, and the libraries it loaded.
#include "renderer_probe_cache.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/json_store.h"

namespace pf::sdl {

#if defined(__EMSCRIPTEN__) || defined(_WIN32)

// A page has one canvas and no folder to keep an answer in, and Windows asks its probe in the
// process itself, at no cost worth keeping: the probe is asked each time, as before.
Probed probeOrRemember(const std::string&, int timeoutMs) {
  return {probeAcceleratedRenderer(timeoutMs), false};
}
void forgetProbe(const std::string&) {}
std::string probeCacheFile(const std::string&) { return {}; }

#else

}  // namespace pf::sdl

extern char** environ;

namespace pf::sdl {

namespace {

namespace fs = std::filesystem;

// Bumped when the file's contents change meaning.
constexpr int kFormat = 1;

// What a file is: for a library, the same one unchanged (device, inode, size, change of
// contents); for a socket, the one its server made when it started; for a device, its number.
// Empty when there is nothing at path.
enum class Kind { Library, Socket, Device };
std::string stampOf(const std::string& path, Kind kind = Kind::Library) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  const auto time = [](const timespec& t) {
    return std::to_string(t.tv_sec) + "." + std::to_string(t.tv_nsec);
  };
  const std::string file = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
  switch (kind) {
    case Kind::Library:
      return file + ":" + std::to_string(st.st_size) + ":" + time(st.st_mtim);
    case Kind::Socket:
      return file + ":" + time(st.st_ctim);
    case Kind::Device:
      return std::to_string(st.st_rdev);
  }
  return {};
}

// What SDL's video, Mesa, GLVND and the other vendors' drivers read from the environment.
bool readByDrivers(const std::string& entry) {
  for (const char* prefix :
       {"SDL_", "LIBGL_", "MESA_", "GALLIUM_", "__GL", "__EGL_", "__NV_", "DRI_", "EGL_", "VK_",
        "LD_LIBRARY_PATH=", "LD_PRELOAD=", "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_SESSION_TYPE="})
    if (entry.rfind(prefix, 0) == 0) return true;
  return false;
}

// The socket of the X server that DISPLAY names on this machine (":0", ":0.0", "unix:0");
// empty for one reached over the network.
std::string xSocket() {
  const char* display = std::getenv("DISPLAY");
  if (!display) return {};
  std::string name = display;
  if (name.rfind("unix:", 0) == 0) name.erase(0, 4);
  if (name.empty() || name[0] != ':') return {};
  const std::string number = name.substr(1, name.find('.') - 1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return {};
  return "/tmp/.X11-unix/X" + number;
}

std::string waylandSocket() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (!display || !*display) return {};
  if (display[0] == '/') return display;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime ? std::string(runtime) + "/" + display : std::string();
}

}  // namespace

std::string probeSurroundings() {
  SDL_version linked{};
  SDL_GetVersion(&linked);
  std::string text = "SDL " + std::to_string(linked.major) + "." + std::to_string(linked.minor) +
                     "." + std::to_string(linked.patch) + "\n";
  std::vector<std::string> read;
  for (char** entry = environ; entry && *entry; ++entry)
    if (readByDrivers(*entry)) read.emplace_back(*entry);
  std::sort(read.begin(), read.end());
  for (const std::string& entry : read) text += entry + "\n";
  for (const std::string& socket : {xSocket(), waylandSocket()})
    if (!socket.empty()) text += socket + " " + stampOf(socket, Kind::Socket) + "\n";
  std::vector<std::string> devices;
  std::error_code ec;
  for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
    devices.push_back(it->path().string() + " " + stampOf(it->path().string(), Kind::Device));
  std::sort(devices.begin(), devices.end());
  for (const std::string& device : devices) text += device + "\n";
  return text;
}

std::string probeCacheFile(const std::string& cacheDir) {
  return (fs::path(cacheDir) / "renderer_probe.json").string();
}

std::optional<AcceleratedRenderer> rememberedProbe(const std::string& file,
                                                   const std::string& surroundings) {
  const std::optional<nlohmann::json> kept = JsonStore::loadFile(file);
  if (!kept || !kept->is_object()) return std::nullopt;
  const auto text = [&](const char* key) -> const std::string* {
    const auto it = kept->find(key);
    return it != kept->end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
  };
  const auto format = kept->find("format");
  const auto libraries = kept->find("libraries");
  const std::string* name = text("name");
  const std::string* gl = text("gl");
  const std::string* where = text("surroundings");
  if (format == kept->end() || *format != kFormat || !name || name->empty() || !gl || !where ||
      *where != surroundings || libraries == kept->end() || !libraries->is_object())
    return std::nullopt;
  AcceleratedRenderer answer{true, *name, *gl, {}};
  for (const auto& [path, stamp] : libraries->items()) {
    if (!stamp.is_string() || stamp.get<std::string>() != stampOf(path)) return std::nullopt;
    answer.libraries.push_back(path);
  }
  return answer;
}

void rememberProbe(const std::string& file, const std::string& surroundings,
                   const AcceleratedRenderer& answer) {
  if (!answer.made || answer.name.empty()) return;
  nlohmann::json libraries = nlohmann::json::object();
  for (const std::string& path : answer.libraries) {
    const std::string stamp = stampOf(path);
    // A library gone already: the next start would find this stale.
    if (stamp.empty()) return;
    libraries[path] = stamp;
  }
  std::error_code ec;
  fs::create_directories(fs::path(file).parent_path(), ec);
  JsonStore::saveFile(file, {{"format", kFormat},
                             {"name", answer.name},
                             {"gl", answer.gl},
                             {"surroundings", surroundings},
                             {"libraries", std::move(libraries)}});
}

void forgetProbe(const std::string& file) { Files::removeFile(file); }

Probed probeOrRemember(const std::string& cacheDir, int timeoutMs) {
  if (cacheDir.empty()) return {probeAcceleratedRenderer(timeoutMs), false};
  const std::string file = probeCacheFile(cacheDir);
  const std::string surroundings = probeSurroundings();
  if (std::optional<AcceleratedRenderer> kept = rememberedProbe(file, surroundings))
    return {std::move(kept), true};
  Probed asked{probeAcceleratedRenderer(timeoutMs), false};
  if (asked.answer) rememberProbe(file, surroundings, *asked.answer);
  return asked;
}

#endif

}  // namespace pf::sdl
