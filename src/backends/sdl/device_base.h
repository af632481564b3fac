// What the real and the recording device share: the system information the options describe,
// the memory figures and the calls that have nothing to do on a desktop.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/options.h"
#include "platform/system_info.h"

namespace pf {

class Trace;

// The platform the options name ("android", "ios", "html5", "macos", "win32": simulated with
// plausible device values), else the machine's own; store, environment, language and size.
SystemInfo systemInfoFor(const Options& options);
// Sets info's pixel size, held in portrait, and its orientation for a screen of that size.
void setScreenOf(SystemInfo& info, int pixelWidth, int pixelHeight);

// A two-letter lower-case language code from a locale such as "de_DE.UTF-8" or "pt-BR"; empty
// when the locale has none.
std::string languageOfLocale(const std::string& locale);

class DeviceBase : public Device {
 public:
  DeviceBase(const Options& options, Trace& trace) : DeviceBase(systemInfoFor(options), trace) {}
  DeviceBase(SystemInfo info, Trace& trace) : trace_(trace), info_(std::move(info)) {}

  const SystemInfo& info() const override { return info_; }
  void setScreenSize(int pixelWidth, int pixelHeight) override;
  double textureMemoryMb() const override;
  double heapMemoryKb() const override;
  void setStatusBarHidden(bool hidden) override { note("setStatusBarHidden", hidden); }
  void setIdleTimer(bool enabled) override { note("setIdleTimer", enabled); }
  void setMultitouch(bool enabled) override { note("setMultitouch", enabled); }
  void setSystemBarMode(const std::string& mode) override { note("setSystemBarMode " + mode); }
  // Only iOS has audio sessions; there the ambient category needs no call on this layer.
  bool supportsAudioSession() const override { return info_.platform == "ios"; }
  void setAudioSessionAmbient() override { note("setAudioSessionAmbient"); }
  void includeInBackup(const std::string& path) override { note("includeInBackup " + path); }
  void setShaderVerbose(bool on) override { note("setShaderVerbose", on); }
  void setCursorVisible(bool visible) override { note("setCursorVisible", visible); }
  void setLanguage(const std::string& code) override { note("setLanguage " + code); }
  void logToConsole(const std::string& line) override;
  void requestQuit() override { quitRequested_ = true; }
  bool quitRequested() const override { return quitRequested_; }

  // The device calls made so far, as "name argument", in order: on a desktop they change
  // nothing, so this is how a test sees that start-up made them.
  const std::vector<std::string>& calls() const { return calls_; }

 protected:
  // Traces "url" {url}.
  void traceUrl(const std::string& url);
  void note(const std::string& call) { calls_.push_back(call); }
  void note(const std::string& call, bool on) { note(call + (on ? " true" : " false")); }

 private:
  Trace& trace_;
  SystemInfo info_;
  bool quitRequested_ = false;
  std::vector<std::string> calls_;
};

}  // namespace pf
