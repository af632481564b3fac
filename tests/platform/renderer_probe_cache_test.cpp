// The renderer probe's answer kept between starts: given back for the same surroundings while
// its libraries are unchanged, ignored when stale, garbled or made elsewhere.
#include "backends/sdl/renderer_probe_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/files.h"
#include "scoped_env.h"
#include "scratch_dir.h"

namespace pf::sdl {
namespace {

namespace fs = std::filesystem;

class ProbeCacheTest : public ::testing::Test {
 protected:
  // An answer whose two "libraries" are files of the test's own.
  AcceleratedRenderer llvmpipe() const {
    return {true,
            "opengl",
            "llvmpipe (LLVM 15.0.6, 256 bits)",
            {scratch_.write("libGL.so.1", "gl"), scratch_.write("swrast_dri.so", "driver")}};
  }
  std::string file() const { return probeCacheFile(scratch_.file("cache")); }

  ::test::ScratchDir scratch_;
  const std::string here_ = "SDL 2.26.5\nDISPLAY=:0\n/tmp/.X11-unix/X0 1:2:3\n";
};

TEST_F(ProbeCacheTest, AKeptAnswerComesBackForTheSameSurroundingsOnly) {
  const AcceleratedRenderer kept = llvmpipe();
  rememberProbe(file(), here_, kept);
  const std::optional<AcceleratedRenderer> found = rememberedProbe(file(), here_);
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->made);
  EXPECT_EQ(found->name, kept.name);
  EXPECT_EQ(found->gl, kept.gl);
  EXPECT_EQ(found->libraries, kept.libraries);
  // Another display, another driver's variable.
  EXPECT_FALSE(rememberedProbe(file(), "SDL 2.26.5\nDISPLAY=:1\n/tmp/.X11-unix/X1 1:2:4\n"));
  EXPECT_FALSE(rememberedProbe(file(), here_ + "LIBGL_ALWAYS_SOFTWARE=1\n"));
}

TEST_F(ProbeCacheTest, AnAnswerGoesStaleWhenALibraryItLoadedChangesOrGoes) {
  const struct {
    const char* name;
    void (*change)(const std::string& library);
  } cases[] = {
      {"rewritten", [](const std::string& l) { std::ofstream(l) << "a newer driver"; }},
      {"removed", [](const std::string& l) { fs::remove(l); }},
      {"replaced by another file",
       [](const std::string& l) {
         const std::string other = l + ".new";
         std::ofstream(other) << "driver";  // the same size
         fs::rename(other, l);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcceleratedRenderer kept = llvmpipe();
    rememberProbe(file(), here_, kept);
    ASSERT_TRUE(rememberedProbe(file(), here_));
    c.change(kept.libraries[1]);
    EXPECT_FALSE(rememberedProbe(file(), here_));
  }
}

TEST_F(ProbeCacheTest, AGarbledOrForeignFileIsIgnored) {
  rememberProbe(file(), here_, llvmpipe());
  const std::optional<std::string> good = Files::readText(file());
  ASSERT_TRUE(good && !good->empty());
  const std::string texts[] = {
      "",
      good->substr(0, good->size() / 2),
      "[]",
      "\"opengl\"",
      R"({"format":1,"name":"opengl","gl":"x","surroundings":7,"libraries":{}})",
      R"({"format":"1","name":"opengl","gl":"x","surroundings":"S","libraries":{}})",
      R"({"format":2,"name":"opengl","gl":"x","surroundings":"S","libraries":{}})",
      R"({"format":1,"name":"","gl":"x","surroundings":"S","libraries":{}})",
      R"({"format":1,"name":"opengl","gl":null,"surroundings":"S","libraries":{}})",
      R"({"format":1,"name":"opengl","gl":"x","surroundings":"S","libraries":["/lib"]})",
      R"({"format":1,"name":"opengl","gl":"x","surroundings":"S","libraries":{"/lib":5}})",
      R"({"format":1,"name":"opengl","gl":"x","surroundings":"S"})",
      std::string(100, '['),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
    EXPECT_FALSE(rememberedProbe(file(), "S"));
  }
  // The last shape, whole: it was the types above that were wrong.
  std::ofstream(file(), std::ios::trunc)
      << R"({"format":1,"name":"opengl","gl":"x","surroundings":"S","libraries":{}})";
  EXPECT_TRUE(rememberedProbe(file(), "S"));
}

TEST_F(ProbeCacheTest, OnlyAMadeAnswerIsKeptAndAnUntrueOneIsForgotten) {
  rememberProbe(file(), here_, AcceleratedRenderer{});
  EXPECT_FALSE(fs::exists(file())) << "none could be made, or the child did not answer";
  AcceleratedRenderer gone = llvmpipe();
  gone.libraries.push_back(scratch_.file("not-there.so"));
  rememberProbe(file(), here_, gone);
  EXPECT_FALSE(fs::exists(file())) << "stale before it was written";
  rememberProbe(file(), here_, llvmpipe());
  ASSERT_TRUE(rememberedProbe(file(), here_));
  forgetProbe(file());
  EXPECT_FALSE(rememberedProbe(file(), here_));
}

// Under SDL's dummy driver the child makes nothing, so an answer that names a renderer can only
// have come from the file; a file that does not hold is passed over for the child's answer.
TEST_F(ProbeCacheTest, TheProbeIsAskedOnlyWithoutAnAnswerThatHolds) {
  test::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  rememberProbe(file(), probeSurroundings(), llvmpipe());
  const Probed kept = probeOrRemember(scratch_.file("cache"), 5000);
  EXPECT_TRUE(kept.remembered);
  ASSERT_TRUE(kept.answer);
  EXPECT_EQ(kept.answer->gl, llvmpipe().gl);

  std::ofstream(file(), std::ios::trunc) << "{\"format\":1,";
  for (const std::string& dir : {scratch_.file("cache"), std::string()}) {
    SCOPED_TRACE(dir.empty() ? "no cache directory" : "a garbled file");
    const Probed asked = probeOrRemember(dir, 5000);
    EXPECT_FALSE(asked.remembered);
    ASSERT_TRUE(asked.answer);
    EXPECT_FALSE(asked.answer->made);
  }
}

// The surroundings change with the display and what drivers read from the environment, and
// with nothing else of it.
TEST_F(ProbeCacheTest, TheSurroundingsFollowTheDisplayAndTheDriversVariables) {
  test::ScopedEnv display("DISPLAY", ":0");
  const std::string before = probeSurroundings();
  {
    test::ScopedEnv unrelated("BRIMBLE_SOMETHING_ELSE", "1");
    EXPECT_EQ(probeSurroundings(), before);
  }
  for (auto [name, value] :
       {std::pair{"DISPLAY", ":7"}, std::pair{"DISPLAY", "other:0"},
        std::pair{"LIBGL_ALWAYS_SOFTWARE", "1"}, std::pair{"GALLIUM_DRIVER", "softpipe"},
        std::pair{"__GLX_VENDOR_LIBRARY_NAME", "nvidia"},
        std::pair{"WAYLAND_DISPLAY", "wayland-1"}}) {
    test::ScopedEnv changed(name, value);
    EXPECT_NE(probeSurroundings(), before) << name << "=" << value;
  }
  EXPECT_EQ(probeSurroundings(), before);
}

}  // namespace
}  // namespace pf::sdl
