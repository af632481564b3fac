// The web's device: the browser describes itself, addresses open in a new tab, the console is
// the browser's, memory comes from the WebAssembly heap and the browser's own figures.
#include "web_device.h"

#include <SDL.h>
#include <emscripten.h>
#include <malloc.h>

#include "backends/sdl/device_base.h"

namespace pf {

namespace {

// Describes the device through small JavaScript functions and adds the browser's effects to what
// DeviceBase does. Strings come back as copies on the WebAssembly heap, which taken turns into
// std::string and frees. The description is read once, as WebDevice is constructed; the memory
// figures are read afresh at each call.
EM_JS(char*, browserUserAgent, (), { return allocateUTF8(navigator.userAgent || ""); });
EM_JS(char*, browserVendor, (), { return allocateUTF8(navigator.vendor || ""); });
EM_JS(char*, browserPlatform, (), { return allocateUTF8(navigator.platform || ""); });
EM_JS(void, openInNewTab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(void, setPageLanguage, (const char* code),
      { document.documentElement.lang = UTF8ToString(code); });
EM_JS(void, consoleLog, (const char* line), { console.log(UTF8ToString(line)); });
// Chrome's figure of the page's JavaScript heap; elsewhere the WebAssembly memory's size.
EM_JS(double, pageMemoryBytes, (), {
  if (performance.memory && performance.memory.usedJSHeapSize)
    return performance.memory.usedJSHeapSize;
  return HEAP8.length;
});

// Owns text from here on, so it must come from malloc, as allocateUTF8's does; null gives an empty
// string.
std::string taken(char* text) {
  std::string out = text ? text : "";
  free(text);
  return out;
}

SystemInfo browserInfo(const Options& options) {
  SystemInfo info = systemInfoFor(options);
  // Returns before the browser is asked, so a named platform keeps all that systemInfoFor gave it.
  if (!options.platform.empty()) return info;
  info.browser = taken(browserUserAgent());
  const std::string vendor = taken(browserVendor());
  const std::string platform = taken(browserPlatform());
  // Some browsers leave these empty, as Firefox does the vendor; a fixed word fills the gap.
  info.manufacturer = vendor.empty() ? "Browser" : vendor;
  info.model = platform.empty() ? "Web" : platform;
  info.architecture = "wasm32";
  return info;
}

class WebDevice : public DeviceBase {
 public:
  WebDevice(const Options& options, Trace& trace) : DeviceBase(browserInfo(options), trace) {}

  // The page's whole memory figure serves here: 52428800 bytes give 50.
  double textureMemoryMb() const override { return pageMemoryBytes() / (1024.0 * 1024.0); }
  // Counts only bytes that malloc has handed out: 1536 give 1.5.
  double heapMemoryKb() const override { return mallinfo().uordblks / 1024.0; }

  void setCursorVisible(bool visible) override {
    DeviceBase::setCursorVisible(visible);
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }

  void openUrl(const std::string& url) override {
    // Traced first, whether or not the browser then lets the tab open.
    traceUrl(url);
    openInNewTab(url.c_str());
  }

  void setLanguage(const std::string& code) override {
    DeviceBase::setLanguage(code);
    setPageLanguage(code.c_str());
  }

  void logToConsole(const std::string& line) override { consoleLog(line.c_str()); }
};

}  // namespace

std::unique_ptr<Device> makeWebDevice(const Options& options, Trace& trace) {
  return std::make_unique<WebDevice>(options, trace);
}

}  // namespace pf
