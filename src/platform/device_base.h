// What the real and the recording device share: the system information the options describe,
// the memory figures and the calls that have nothing to do on a desktop.
#pragma once

#include "options.h"
#include "system_info.h"

namespace pf {

class Trace;

// The platform the options name ("android", "ios", "html5", "macos", "win32": simulated with
// plausible device values), else the machine's own; store, environment, language and size.
SystemInfo systemInfoFor(const Options& options);

// A two-letter lower-case language code from a locale such as "de_DE.UTF-8" or "pt-BR"; empty
// when the locale has none.
std::string languageOfLocale(const std::string& locale);

class DeviceBase : public Device {
 public:
  DeviceBase(const Options& options, Trace& trace) : trace_(trace), info_(systemInfoFor(options)) {}

  const SystemInfo& info() const override { return info_; }
  double textureMemoryMb() const override;
  double heapMemoryKb() const override;
  void setStatusBarHidden(bool) override {}
  void setIdleTimer(bool) override {}
  void setMultitouch(bool) override {}
  void setSystemBarMode(const std::string&) override {}
  // Only iOS has audio sessions; there the ambient category needs no call on this layer.
  bool supportsAudioSession() const override { return info_.platform == "ios"; }
  void setAudioSessionAmbient() override {}
  void requestQuit() override { quitRequested_ = true; }
  bool quitRequested() const override { return quitRequested_; }

 protected:
  // Traces "url" {url}.
  void traceUrl(const std::string& url);

 private:
  Trace& trace_;
  SystemInfo info_;
  bool quitRequested_ = false;
};

}  // namespace pf
