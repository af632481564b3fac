// The concrete services a run is assembled from: real ones for a window, recording ones for
// headless runs and tests. The app runner and the test platform pick among them.
#pragma once

#include <memory>
#include <string>

#include "engine/renderer.h"
#include "engine/text_layout.h"
#include "platform/alert.h"
#include "platform/audio.h"
#include "platform/http_client.h"
#include "platform/options.h"
#include "platform/system_info.h"
#include "platform/trace_analytics_client.h"

namespace pf {

class Stage;
class Timers;
class Trace;

// Text measured with SDL_ttf; an unreadable font file measures with an estimate, never throws.
std::unique_ptr<TextLayout> makeTtfTextLayout();

// A resizable desktop window; draws at the window's pixel size. The renderer is chosen as
// Options::renderer says: "auto" takes the accelerated one unless its OpenGL is a software
// rasteriser (llvmpipe, softpipe, SwiftShader), where SDL's software renderer costs less; software
// also when the accelerated one fails. "auto" asks a child process what the accelerated one
// would be, and keeps the answer in cacheDir (when given) for the next start on the same display
// and drivers. Traces "renderer" {choice, name, gl, probe: "asked", "remembered" or "none"} when
// given a trace. The renderer drops its cached textures of an object when the stage destroys
// it. With fitScreen the window opens smaller, at the same aspect ratio, where width x height
// does not fit the usable area of its display (less its decorations), and the stage is refitted
// to it.
std::unique_ptr<Renderer> makeWindowRenderer(Stage& stage, const std::string& title, int width,
                                             int height, const std::string& choice = "auto",
                                             Trace* trace = nullptr, bool fitScreen = false,
                                             const std::string& cacheDir = {});
// An offscreen software surface of width x height pixels, for headless runs and golden tests.
std::unique_ptr<Renderer> makeHeadlessRenderer(Stage& stage, int width, int height);

// Both trace every sound played: "sound" {file, volume}. The desktop's SDL audio opens its
// device for a sound and closes it on the timers once it has been quiet a while, since an open
// device's thread wakes for every buffer, silent or not.
std::unique_ptr<Audio> makeSdlAudio(Trace& trace, Timers& timers);
std::unique_ptr<Audio> makeRecordingAudio(Trace& trace);

// Both trace "alert" {title, message, buttons}. The desktop one shows SDL's message box.
std::unique_ptr<Alert> makeSdlAlert(Trace& trace);

// The device as the options describe it (platform, store, simulator, locale, size); the real one
// also opens addresses in the browser. Both trace "url" {url} for every address opened.
std::unique_ptr<Device> makeSdlDevice(const Options& options, Trace& trace);
std::unique_ptr<Device> makeRecordingDevice(const Options& options, Trace& trace);

// libcurl on a worker thread; traces "http" {method, url, headers, body} for every request.
std::unique_ptr<HttpClient> makeCurlHttpClient(Trace& trace);

}  // namespace pf
