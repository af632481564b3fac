// A stage with the real text layout and a headless renderer, and the files its scenes draw.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/backends.h"
#include "engine/stage.h"
#include "test_paths.h"

namespace golden {

// A 64 x 64 picture on a transparent ground, orange on its left half and green on its right,
// written once into the output directory.
std::string picturePath();

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  // Builds the stage and renderer for a screen of width x height pixels.
  void makeScreen(int width, int height);
  // Captures the screen into the output directory and gives the file's path.
  std::string captureScreen(const std::string& name);

  // Open Sans as the build found it: the game's resources, else fonts-open-sans.
  std::string regular_ = ::test::openSansRegular(), bold_ = ::test::openSansBold();
  std::string picture_;
  std::unique_ptr<pf::TextLayout> layout_ = pf::makeTtfTextLayout();
  std::unique_ptr<pf::Stage> stage_;
  std::unique_ptr<pf::Renderer> renderer_;
};

}  // namespace golden
