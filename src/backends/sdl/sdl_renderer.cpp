// The Renderer over SDL: a desktop window or an offscreen software surface, and PNG captures.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "backends/backends.h"
#include "engine/stage.h"
#include "platform/trace.h"
#include "renderer_choice.h"
#include "renderer_probe_cache.h"
#include "stage_painter.h"
#include "window_fit.h"

namespace pf {

namespace {

using sdl::RendererPtr;
using sdl::SurfacePtr;
using sdl::TexturePtr;
using sdl::WindowPtr;

// Larger captures are cut to this many pixels a side: beyond what any texture can hold.
constexpr int kMaxCaptureSide = 8192;

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

// Where the captured pixels lie on a transparent background, blending has left their colour
// multiplied by their alpha; a PNG wants it straight.
void unpremultiply(SDL_Surface& surface) {
  for (int y = 0; y < surface.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                            static_cast<ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      const uint32_t a = row[x] >> 24;
      if (a == 0 || a == 255) continue;
      auto channel = [&](int shift) {
        return std::min<uint32_t>(255, (((row[x] >> shift) & 0xFF) * 255 + a / 2) / a) << shift;
      };
      row[x] = a << 24 | channel(16) | channel(8) | channel(0);
    }
  }
}

// The video subsystem for as long as a window lives; SDL counts these.
class VideoSubsystem {
 public:
  VideoSubsystem() {
    // An X server whose last client has just gone (the display check, the renderer's probe)
    // resets, and refuses connections for a moment: a second is given to it.
    constexpr int kAttempts = 20;
    constexpr Uint32 kPauseMs = 50;
    for (int attempt = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; ++attempt) {
      if (attempt == kAttempts) fail("SDL video");
      SDL_Delay(kPauseMs);
    }
  }
  ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

// The usable area of a display (the screen less panels and docks).
SDL_Rect usableArea(int display) {
  SDL_Rect usable{};
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return {};
  return usable;
}

WindowSize usableRoom(int display) {
  const SDL_Rect usable = usableArea(display);
  return {usable.w, usable.h};
}

struct Borders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The window manager tells a new window's decorations a moment after it is shown. Waited for
// only where the window is close to filling its room: no title bar is this tall or wide.
Borders decorationsOf(SDL_Window& window, WindowSize opened, WindowSize room) {
  constexpr int kLargestDecorationPx = 100;
  constexpr Uint32 kWaitMs = 100;
  Borders b;
  const bool tight = room.width - opened.width < kLargestDecorationPx ||
                     room.height - opened.height < kLargestDecorationPx;
  const Uint32 since = SDL_GetTicks();
  for (;;) {
    // Unsupported (no window manager there to ask): none.
    if (SDL_GetWindowBordersSize(&window, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
    if (!tight || b.top + b.left + b.bottom + b.right > 0 || SDL_GetTicks() - since >= kWaitMs)
      return b;
    // Only moved into SDL's queue: the loop handles them later, in order.
    SDL_PumpEvents();
    SDL_Delay(5);
  }
}

// Shrinks the new window again where its decorations leave too little room on the display it
// opened on, centres it there with them and gives the stage its size.
void fitToDisplay(SDL_Window& window, WindowSize wanted, WindowSize opened, Stage& stage) {
  const int display = std::max(SDL_GetWindowDisplayIndex(&window), 0);
  const SDL_Rect usable = usableArea(display);
  const Borders b = decorationsOf(window, opened, {usable.w, usable.h});
  const WindowSize fitted =
      fitWindow(wanted, {usable.w - b.left - b.right, usable.h - b.top - b.bottom});
  if (fitted != opened) {
    SDL_SetWindowSize(&window, fitted.width, fitted.height);
    // SDL places the inside of the window; the frame goes around it.
    const int outerWidth = fitted.width + b.left + b.right;
    const int outerHeight = fitted.height + b.top + b.bottom;
    SDL_SetWindowPosition(&window, usable.x + b.left + std::max(0, usable.w - outerWidth) / 2,
                          usable.y + b.top + std::max(0, usable.h - outerHeight) / 2);
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(&window, &w, &h);
  if (w > 0 && h > 0) stage.setContentArea(stage.contentArea().refit(w, h));
}

class SdlRenderer : public Renderer {
 public:
  // Takes the target already made: a window with its renderer, or a surface with its software
  // renderer.
  SdlRenderer(Stage& stage, std::unique_ptr<VideoSubsystem> video, WindowPtr window,
              SurfacePtr surface, RendererPtr renderer)
      : stage_(stage),
        video_(std::move(video)),
        window_(std::move(window)),
        surface_(std::move(surface)),
        renderer_(std::move(renderer)),
        painter_(std::make_unique<sdl::StagePainter>(*renderer_)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    incremental_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    observer_ = stage_.addDestroyObserver([this](DisplayObject& o) { painter_->forget(o); });
  }

  ~SdlRenderer() override { stage_.removeDestroyObserver(observer_); }

  void draw(const Stage& stage) override {
    const sdl::Damage& painted = paintFrame(stage);
    present(painted);
    stage_.markDrawn();
  }

  bool captureScreen(const Stage& stage, const std::string& pngPath) override {
    const sdl::Damage& painted = paintFrame(stage);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    SurfacePtr shot = readPixels({0, 0, w, h});
    present(painted);
    stage_.markDrawn();
    return shot && IMG_SavePNG(shot.get(), pngPath.c_str()) == 0;
  }

  bool captureObject(const DisplayObject& object, const std::string& pngPath) override {
    const float scale = pixelScale(object.stage());
    const Bounds b = object.bounds();
    const int x0 = static_cast<int>(std::floor(b.x0 * scale));
    const int y0 = static_cast<int>(std::floor(b.y0 * scale));
    const int w = std::clamp(static_cast<int>(std::ceil(b.x1 * scale)) - x0, 1, kMaxCaptureSide);
    const int h = std::clamp(static_cast<int>(std::ceil(b.y1 * scale)) - y0, 1, kMaxCaptureSide);
    TexturePtr target(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, w, h));
    if (!target || SDL_SetRenderTarget(renderer_.get(), target.get()) != 0) return false;
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer_.get());
    // Placed where it stands in content coordinates; the ancestors' opacity does not apply.
    const Transform parent = object.parent() ? object.parent()->contentTransform() : Transform{};
    const Transform toPixels{-static_cast<float>(x0), -static_cast<float>(y0), scale, scale};
    painter_->paint(object, toPixels.then(parent.tx, parent.ty, parent.sx, parent.sy), w, h);
    SurfacePtr shot = readPixels({0, 0, w, h});
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    if (!shot) return false;
    unpremultiply(*shot);
    return IMG_SavePNG(shot.get(), pngPath.c_str()) == 0;
  }

  void exposed() override { exposed_ = true; }

  void pictureArrived(const std::string& file) override {
    painter_->pictureArrived(file);
    stage_.invalidate();
  }

  // Only an offscreen surface is the renderer's to size. Its textures belong to the renderer,
  // so they go with it and are made again at the next frame.
  void resize(int pixelWidth, int pixelHeight) override {
    if (window_ || !surface_) return;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
        0, std::max(pixelWidth, 1), std::max(pixelHeight, 1), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return;
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) return;
    painter_.reset();
    renderer_ = std::move(renderer);
    surface_ = std::move(surface);
    painter_ = std::make_unique<sdl::StagePainter>(*renderer_);
    paintedWidth_ = paintedHeight_ = 0;
  }

  void preparePicture(const std::string& file, float width, float height) override {
    // Sized as the painter sizes an image of that box at scale 1.
    const float scale = pixelScale(stage_);
    painter_->preparePicture(file, static_cast<int>(std::lround(std::abs(width * scale))),
                             static_cast<int>(std::lround(std::abs(height * scale))));
  }

 private:
  // Target pixels per content unit: the content area's scale, carried over to the renderer's
  // own pixel size where that differs (a high-density window).
  float pixelScale(const Stage& stage) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    const ContentArea& area = stage.contentArea();
    return area.scale * static_cast<float>(w) / static_cast<float>(area.pixelWidth);
  }

  // Bars around a refitted content area stay black: nothing is drawn outside it. A software
  // renderer paints again only what changed; a GPU paints the whole frame, which costs it
  // little.
  const sdl::Damage& paintFrame(const Stage& stage) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    const ContentArea& area = stage.contentArea();
    const float scale = pixelScale(stage);
    const float density = scale / area.scale;
    const Transform toPixels{area.originX * density, area.originY * density, scale, scale};
    const SDL_Rect inside{static_cast<int>(std::lround(toPixels.tx)),
                          static_cast<int>(std::lround(toPixels.ty)),
                          static_cast<int>(std::lround(area.actualWidth * scale)),
                          static_cast<int>(std::lround(area.actualHeight * scale))};
    const bool letterboxed = area.originX != 0 || area.originY != 0;
    const SDL_Rect* clip = letterboxed ? &inside : nullptr;
    // A new size or new bars: the last frame's pixels are no base for this one.
    const SDL_Rect shown = letterboxed ? inside : SDL_Rect{0, 0, w, h};
    const bool resized = w != paintedWidth_ || h != paintedHeight_ ||
                         SDL_RectEquals(&shown, &paintedArea_) != SDL_TRUE;
    paintedWidth_ = w;
    paintedHeight_ = h;
    paintedArea_ = shown;
    if (!incremental_ || resized) {
      SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
      SDL_RenderClear(renderer_.get());
    }
    if (incremental_) {
      const sdl::Damage& painted =
          painter_->paintChanges(stage.root(), toPixels, w, h, clip, resized);
      if (!resized) return painted;
    } else {
      painter_->paint(stage.root(), toPixels, w, h, clip);
    }
    whole_.addAll({0, 0, w, h});
    return whole_;
  }

  // A software window shows only the parts painted again; every other target all of it.
  void present(const sdl::Damage& painted) {
    const bool exposed = std::exchange(exposed_, false);
    if (!incremental_ || !window_) {
      SDL_RenderPresent(renderer_.get());
      return;
    }
    SDL_RenderFlush(renderer_.get());
    // The window's surface holds the whole last frame: shown again, nothing is painted anew.
    if (exposed) {
      SDL_UpdateWindowSurface(window_.get());
      return;
    }
    if (painted.empty()) return;
    const auto& rects = painted.rects();
    SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
  }

  SurfacePtr readPixels(const SDL_Rect& rect) {
    SurfacePtr shot(
        SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot || SDL_RenderReadPixels(renderer_.get(), &rect, SDL_PIXELFORMAT_ARGB8888,
                                      shot->pixels, shot->pitch) != 0)
      return nullptr;
    return shot;
  }

  Stage& stage_;
  // Torn down bottom up: textures, then the renderer, then its target, then the subsystem.
  std::unique_ptr<VideoSubsystem> video_;
  WindowPtr window_;
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<sdl::StagePainter> painter_;
  bool incremental_ = false;
  bool exposed_ = false;
  int paintedWidth_ = 0, paintedHeight_ = 0;
  SDL_Rect paintedArea_{};
  sdl::Damage whole_;
  int observer_ = 0;
};

}  // namespace

std::unique_ptr<Renderer> makeWindowRenderer(Stage& stage, const std::string& title, int width,
                                             int height, const std::string& choice, Trace* trace,
                                             bool fitScreen, const std::string& cacheDir) {
  // Before this process's video starts: the child must not share its display connection.
  constexpr int kProbeTimeoutMs = 3000;
  const sdl::Probed probed =
      choice == "auto" ? sdl::probeOrRemember(cacheDir, kProbeTimeoutMs) : sdl::Probed{};
  auto video = std::make_unique<VideoSubsystem>();
  const WindowSize wanted{width, height};
  // The window opens centred on the first display; its decorations are known once it exists.
  const WindowSize first = fitScreen ? fitWindow(wanted, usableRoom(0)) : wanted;
  WindowPtr window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    first.width, first.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) fail("SDL window");
  if (fitScreen) fitToDisplay(*window, wanted, first, stage);
  sdl::RendererChoice chosen = sdl::chooseRenderer(*window, choice, probed.answer);
  if (!chosen.renderer) fail("SDL renderer");
  // A kept answer that promised more than this process got: the next start asks again.
  if (probed.remembered && chosen.name == "software" &&
      !sdl::isSoftwareRasteriser(probed.answer->gl))
    sdl::forgetProbe(sdl::probeCacheFile(cacheDir));
  if (trace)
    trace->write("renderer", {{"choice", choice},
                              {"name", chosen.name},
                              {"gl", chosen.gl},
                              {"probe", probed.remembered ? "remembered"
                                        : probed.answer   ? "asked"
                                                          : "none"}});
  return std::make_unique<SdlRenderer>(stage, std::move(video), std::move(window), nullptr,
                                       std::move(chosen.renderer));
}

std::unique_ptr<Renderer> makeHeadlessRenderer(Stage& stage, int width, int height) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
  if (!surface) fail("offscreen surface");
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) fail("software renderer");
  return std::make_unique<SdlRenderer>(stage, nullptr, nullptr, std::move(surface),
                                       std::move(renderer));
}

}  // namespace pf
