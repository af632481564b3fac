// The app fixture with a resource directory of the test's own and no first load, for the screen
// kit's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app.h"
#include "app_fixture.h"
#include "linked_files.h"
#include "platform/platform.h"
#include "test_paths.h"
#include "test_platform.h"

namespace bb::test {

namespace fs = std::filesystem;

class UiFixture : public AppFixture {
 protected:
  void SetUp() override { start(pf::makeTestPlatform(makeOptions())); }

  // The directories of one test: resources/ links the shipped language files, fonts,
  // pictures and sounds; documents/ and temp/ start empty.
  pf::Options makeOptions() {
    const fs::path source = fs::path(::test::sourceDir()) / "resources";
    // Traced from start(), as the tests read it.
    pf::Options o = scratchOptions("bb_ui");
    o.trace.clear();
    for (const char* d :
         {"resources/lang", "resources/fonts", "resources/audio", "resources/images/help"})
      fs::create_directories(dir_ / d);
    linkFiles(source / "lang", dir_ / "resources/lang");
    linkFiles(source / "audio", dir_ / "resources/audio");
    linkFiles(source / "images", dir_ / "resources/images");
    linkFiles(source / "images/help", dir_ / "resources/images/help");
    const fs::path system = "/usr/share/fonts/truetype/open-sans";
    for (auto [name, fallback] : {std::pair{"OpenSans.ttf", "OpenSans-Regular.ttf"},
                                  std::pair{"OpenSans-Bold.ttf", "OpenSans-Bold.ttf"}}) {
      const fs::path shipped = source / "fonts" / name;
      ::test::linkFile(fs::exists(shipped) ? shipped : system / fallback,
                       dir_ / "resources/fonts" / name);
    }
    o.headless = true;
    o.resourcesDir = (dir_ / "resources").string();
    return o;
  }

  void start(std::unique_ptr<pf::Platform> platform) {
    platform_ = std::move(platform);
    platform_->trace.open((dir_ / "trace.jsonl").string());
    app_ = std::make_unique<App>(*platform_, Config{});
    app_->refreshScreenMetrics();
    app_->localize.setLocale("en");
    view_ = platform_->stage.root().add<pf::Group>();
  }

  // Replaces a resource file (a language file, a picture) with the given bytes.
  void writeResource(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / "resources" / name;
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
  }

  void touch(pf::TouchPhase phase, float x, float y) {
    platform_->stage.dispatchTouch(phase, {x, y});
  }

  pf::Group* view_ = nullptr;

 private:
  static void linkFiles(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(from, ec))
      if (e.is_regular_file()) ::test::linkFile(e.path(), to / e.path().filename());
  }
};

}  // namespace bb::test
