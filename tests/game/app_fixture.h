// A fresh app over the test platform: the shipped resources, empty documents and temp
// directories of its own, a trace, and a virtual clock that only the test moves. The other
// app fixtures of the game's tests build on it.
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
#include "platform/platform.h"
#include "scratch_dir.h"
#include "test_paths.h"
#include "test_platform.h"
#include "trace_lines.h"

namespace bb::test {

class AppFixture : public ::testing::Test {
 protected:
  // Builds the platform and the app and runs the first load; options may name the device.
  void startApp(pf::Options options = {}) {
    createApp(std::move(options));
    app_->loadVars();
  }

  // Builds the platform and the app only, for a test that runs start-up itself.
  void createApp(pf::Options options = {}) {
    options = scratchOptions("bb_app", std::move(options));
    options.resourcesDir = ::test::sourceDir() + "/resources";
    platform_ = pf::makeTestPlatform(options);
    app_ = std::make_unique<App>(*platform_, makeConfig(options.analyticsUrl));
  }

  // A new scratch directory with empty documents/ and temp/, and options that point there and
  // trace to its trace.jsonl.
  pf::Options scratchOptions(const std::string& prefix, pf::Options options = {}) {
    scratch_.emplace(prefix);
    dir_ = scratch_->root();
    std::filesystem::create_directories(dir_ / "documents");
    std::filesystem::create_directories(dir_ / "temp");
    options.documentsDir = (dir_ / "documents").string();
    options.tempDir = (dir_ / "temp").string();
    options.trace = (dir_ / "trace.jsonl").string();
    return options;
  }

  // Ends the app and starts it again on the same directories, as a player restarting it.
  void relaunch() {
    const pf::Options options = platform_->options;
    app_.reset();
    platform_.reset();
    platform_ = pf::makeTestPlatform(options);
    app_ = std::make_unique<App>(*platform_, makeConfig(options.analyticsUrl));
    app_->loadVars();
  }

  void TearDown() override {
    app_.reset();
    platform_.reset();
    scratch_.reset();
  }

  // Moves the clock to ms and runs that frame.
  void stepTo(long long ms) { platform_->step(ms); }

  std::filesystem::path documents(const std::string& name = {}) const {
    return dir_ / "documents" / name;
  }
  void writeDocument(const std::string& name, const std::string& text) const {
    std::ofstream(documents(name)) << text;
  }
  nlohmann::json readDocument(const std::string& name) const {
    std::ifstream in(documents(name));
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::vector<std::string> documentNames() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(documents()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The trace lines of one kind, in order.
  std::vector<nlohmann::json> traced(const std::string& kind) const {
    return ::test::readTraceLines(dir_ / "trace.jsonl", kind);
  }

  std::optional<::test::ScratchDir> scratch_;
  std::filesystem::path dir_;  // the scratch directory's
  std::unique_ptr<pf::Platform> platform_;
  std::unique_ptr<App> app_;
};

}  // namespace bb::test
