// System information from the options and the machine, and the process's memory figures.
#include "device_base.h"

#include <SDL.h>
#ifndef _WIN32
#include <sys/utsname.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "backends/machine_info.h"
#include "platform/files.h"
#include "platform/trace.h"

namespace pf {

namespace {

struct Simulated {
  const char* platform;
  const char* manufacturer;
  const char* model;
  const char* architecture;
  const char* version;
  int androidApiLevel;
};

// What a typical device of each simulated platform reports.
constexpr std::array<Simulated, 5> kSimulated = {{
    {"android", "Google", "Pixel 7", "aarch64", "13", 33},
    {"ios", "Apple", "iPhone14,7", "arm64", "16.4", 0},
    {"html5", "Mozilla", "Firefox", "wasm32", "5.0", 0},
    {"macos", "Apple", "MacBookPro18,3", "arm64", "13.4.1", 0},
    {"win32", "Dell Inc.", "XPS 15 9520", "x86_64", "10.0.22621", 0},
}};

std::string realPlatformName() {
  const std::string name = SDL_GetPlatform();
  if (name == "Windows") return "win32";
  if (name == "Mac OS X") return "macos";
  if (name == "Emscripten") return "html5";
  if (name == "Android") return "android";
  if (name == "iOS") return "ios";
  return "linux";
}

std::string systemLanguage() {
  std::string language;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (SDL_Locale* l = locales; l->language && language.empty(); ++l) {
      language = languageOfLocale(l->language);
    }
    SDL_free(locales);
  }
  return language;
}

// The build's version code follows its version: 1.2.13 is 10213.
int versionCodeOf(const std::string& version) {
  int major = 0, minor = 0, patch = 0;
  if (std::sscanf(version.c_str(), "%d.%d.%d", &major, &minor, &patch) < 1) return 0;
  return major * 10000 + minor * 100 + patch;
}

}  // namespace

#ifndef _WIN32

namespace {

std::string firstLineOf(const std::string& path) {
  auto lines = Files::readLines(path);
  if (!lines || lines->empty()) return "";
  std::string line = lines->front();
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

// Figures of /proc/self/statm in bytes: index 2 is the shared resident set, 5 data and stack.
double statmBytes(size_t index) {
  std::ifstream statm("/proc/self/statm");
  std::array<double, 7> pages{};
  for (auto& field : pages) statm >> field;
  return statm ? pages[index] * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

void fillFromMachine(SystemInfo& info) {
  utsname machine{};
  if (uname(&machine) == 0) {
    info.architecture = machine.machine;
    info.platformVersion = machine.release;
  }
  info.manufacturer = firstLineOf("/sys/class/dmi/id/sys_vendor");
  info.model = firstLineOf("/sys/class/dmi/id/product_name");
  if (info.manufacturer.empty()) info.manufacturer = machine.sysname[0] ? machine.sysname : "PC";
  if (info.model.empty()) info.model = "PC";
}

double sharedResidentBytes() { return statmBytes(2); }

double dataBytes() { return statmBytes(5); }

#endif
// Windows' figures are in the Windows back end.

std::string languageOfLocale(const std::string& locale) {
  if (locale.size() < 2) return "";
  std::string code;
  for (size_t i = 0; i < 2; ++i) {
    unsigned char c = static_cast<unsigned char>(locale[i]);
    if (!std::isalpha(c)) return "";
    code += static_cast<char>(std::tolower(c));
  }
  if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))) return "";
  return code;
}

// Phones report their pixel size in portrait and the orientation apart, and the screenshot
// names rely on that: a screen wider than tall is held in landscape.
void setScreenOf(SystemInfo& info, int pixelWidth, int pixelHeight) {
  info.pixelWidth = std::min(pixelWidth, pixelHeight);
  info.pixelHeight = std::max(pixelWidth, pixelHeight);
  info.orientation = pixelWidth > pixelHeight ? "landscapeRight" : "portrait";
}

SystemInfo systemInfoFor(const Options& options) {
  SystemInfo info;
  info.platform = options.platform.empty() ? realPlatformName() : options.platform;
  info.targetStore = options.store;
  info.environment = options.simulator ? "simulator" : "device";
  setScreenOf(info, options.width, options.height);

  auto simulated = std::find_if(kSimulated.begin(), kSimulated.end(),
                                [&](const Simulated& s) { return info.platform == s.platform; });
  if (options.platform.empty() || simulated == kSimulated.end()) {
    fillFromMachine(info);
  } else {
    info.manufacturer = simulated->manufacturer;
    info.model = simulated->model;
    info.architecture = simulated->architecture;
    info.platformVersion = simulated->version;
    info.androidApiLevel = simulated->androidApiLevel;
  }
  if (info.platform == "html5") info.browser = info.manufacturer + " " + info.model;
  if (info.platform == "android") info.androidAppVersionCode = versionCodeOf(info.appVersionString);

  std::string language = languageOfLocale(options.locale);
  if (language.empty()) language = systemLanguage();
  if (!language.empty()) info.preferredLanguage = language;
  return info;
}

// Texture memory lives in the graphics driver's mappings, which the kernel counts as shared
// resident pages: close enough for the developers' performance meter.
void DeviceBase::setScreenSize(int pixelWidth, int pixelHeight) {
  setScreenOf(info_, pixelWidth, pixelHeight);
}

double DeviceBase::textureMemoryMb() const { return sharedResidentBytes() / (1024.0 * 1024.0); }

double DeviceBase::heapMemoryKb() const { return dataBytes() / 1024.0; }

void DeviceBase::logToConsole(const std::string& line) {
  std::fputs(("console: " + line + "\n").c_str(), stdout);
}

void DeviceBase::traceUrl(const std::string& url) { trace_.write("url", {{"url", url}}); }

}  // namespace pf
