// What the app learns about the device, and the device calls that have no return value.
#pragma once

#include <string>

namespace pf {

struct SystemInfo {
  std::string platform;     // "android", "ios", "html5", "macos", "win32", "linux"
  std::string targetStore;  // "google", "amazon", "apple", "none"
  std::string environment;  // "simulator" or "device"
  std::string appVersionString = "1.2.13";
  int androidAppVersionCode = 0;
  int androidApiLevel = 0;  // 0: none reported
  std::string manufacturer, model, architecture, platformVersion;
  // Web builds: how the browser describes itself (its user agent); simulated, the device's
  // manufacturer and model.
  std::string browser;
  std::string orientation = "portrait";  // "landscapeRight" when the screen is wider than tall
  std::string preferredLanguage = "en";  // two-letter code
  // The screen's pixel size as held in portrait (the shorter side first).
  int pixelWidth = 480, pixelHeight = 800;
};

// Calls on the device; no-ops where a platform has none. Both devices trace the addresses opened.
class Device {
 public:
  virtual ~Device() = default;
  virtual const SystemInfo& info() const = 0;
  // The screen has a new size in pixels (a window resized, a phone turned): the pixel size and
  // the orientation of info follow it.
  virtual void setScreenSize(int pixelWidth, int pixelHeight) = 0;
  virtual double textureMemoryMb() const = 0;
  virtual double heapMemoryKb() const = 0;
  virtual void setStatusBarHidden(bool hidden) = 0;
  virtual void setIdleTimer(bool enabled) = 0;
  virtual void setMultitouch(bool enabled) = 0;
  virtual void setSystemBarMode(const std::string& mode) = 0;  // "lowProfile", "immersiveSticky"
  virtual bool supportsAudioSession() const = 0;
  virtual void setAudioSessionAmbient() = 0;
  // Includes a file in the device's cloud backup (App Store builds).
  virtual void includeInBackup(const std::string& path) = 0;
  // Web builds: the verbose shader-compiler output and the mouse cursor.
  virtual void setShaderVerbose(bool on) = 0;
  virtual void setCursorVisible(bool visible) = 0;
  virtual void openUrl(const std::string& url) = 0;
  // The language the app speaks now, a two-letter code; web builds declare it on the page, for
  // the browser's voices, translation and fonts.
  virtual void setLanguage(const std::string& code) = 0;
  // One line in the browser's console; elsewhere on standard output, marked as such.
  virtual void logToConsole(const std::string& line) = 0;
  // Ends the app after the current handler.
  virtual void requestQuit() = 0;
  virtual bool quitRequested() const = 0;
};

}  // namespace pf
