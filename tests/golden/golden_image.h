// Comparing a rendered PNG with its expected image, and recording both when they differ.
#pragma once

#include <cstdint>
#include <string>

#include "backends/sdl/sdl_handles.h"

namespace golden {

// A PNG as an ARGB8888 surface; nullptr when it cannot be read.
pf::sdl::SurfacePtr loadPng(const std::string& path);
// The pixel as 0xAARRGGBB.
uint32_t pixelAt(const SDL_Surface& surface, int x, int y);

struct Comparison {
  bool matches = false;
  std::string message;  // why not, for the test's failure output
};

// Compares actualPng with expected/<name>.png, every channel of every pixel within tolerance.
// With BRIMBLE_UPDATE_GOLDEN=1 the actual image becomes the expected one. On a mismatch the
// expected and actual images go side by side into the output directory as <name>_diff.png.
Comparison compareWithExpected(const std::string& actualPng, const std::string& name,
                               int tolerance = 12);

// Where a test writes the images it renders.
std::string outputPath(const std::string& fileName);

}  // namespace golden
