// The window renderer's choice: which OpenGL renderer strings are CPU rasterisers.
#include "platform/sdl/renderer_choice.h"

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

}  // namespace
