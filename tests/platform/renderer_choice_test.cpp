// The window renderer's choice: which OpenGL renderer strings are CPU rasterisers, and what a
// probe in a child process decides.
#include "backends/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(RendererChoice, OnlyCpuRasterisersGiveWayToTheSoftwareRenderer) {
  const struct {
    const char* gl;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
       "driver)",
       true},
      {"Software Rasterizer", true},
      {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"virgl", false},
      {"", false},  // no OpenGL at all: the accelerated renderer is not GL-based
  };
  for (const auto& c : cases) EXPECT_EQ(pf::sdl::isSoftwareRasteriser(c.gl), c.cpu) << c.gl;
}

// Under SDL's dummy video driver no accelerated renderer can be made, so what the choice reports
// of OpenGL can only come from the probe it was given.
TEST(RendererChoice, AProbedCpuRasteriserIsTurnedDownWithoutAnAcceleratedRendererHere) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const pf::sdl::AcceleratedRenderer llvmpipe{
      true, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", {}};
  const pf::sdl::AcceleratedRenderer gpu{true, "opengl", "NVIDIA GeForce GTX 1060/PCIe/SSE2", {}};
  const struct {
    const char* choice;
    std::optional<pf::sdl::AcceleratedRenderer> probed;
    const char* gl;  // what the choice says it saw
  } cases[] = {
      {"auto", llvmpipe, "llvmpipe (LLVM 15.0.6, 256 bits)"},
      {"auto", pf::sdl::AcceleratedRenderer{}, ""},
      {"auto", gpu, ""},  // worth trying here; the dummy driver has none
      {"auto", std::nullopt, ""},
      {"software", llvmpipe, ""},
      {"accelerated", llvmpipe, ""},
  };
  for (const auto& c : cases) {
    pf::sdl::WindowPtr window(SDL_CreateWindow("", 0, 0, 48, 80, SDL_WINDOW_HIDDEN));
    ASSERT_TRUE(window) << SDL_GetError();
    const pf::sdl::RendererChoice chosen = pf::sdl::chooseRenderer(*window, c.choice, c.probed);
    EXPECT_TRUE(chosen.renderer) << c.choice;
    EXPECT_EQ(chosen.name, "software") << c.choice;
    EXPECT_EQ(chosen.gl, c.gl) << c.choice << " " << (c.probed ? c.probed->gl : "unprobed");
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

#ifndef _WIN32
// The probe's child makes its renderer in its own process: this one's video stays down. Once it
// is up here, a child would share its display connection, so the probe declines. (Windows has
// no fork: its renderer is asked in the process.)
TEST(RendererProbe, AsksAChildAndDeclinesOnceVideoIsUpHere) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  const std::optional<pf::sdl::AcceleratedRenderer> probed =
      pf::sdl::probeAcceleratedRenderer(5000);
  ASSERT_TRUE(probed);
  EXPECT_FALSE(probed->made) << "the dummy driver has no accelerated renderer: " << probed->name;
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_FALSE(pf::sdl::probeAcceleratedRenderer(5000));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
#endif

}  // namespace
