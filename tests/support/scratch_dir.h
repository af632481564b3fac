// A fresh directory of the running test's own, removed with everything in it when it goes.
// Several checkouts and test processes share one temporary directory, so the name carries the
// test's name and a unique end.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "windows_shims.h"

namespace test {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix = "bb") {
    std::string name = prefix;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
      name += std::string("_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
    std::string pattern =
        (std::filesystem::path(::testing::TempDir()) / (name + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    root_ = pattern;
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!kept_) std::filesystem::remove_all(root_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& root() const { return root_; }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return (root_ / name).string(); }
  std::string write(const std::string& name, const std::string& contents) const {
    std::ofstream(file(name), std::ios::binary) << contents;
    return file(name);
  }
  // Left on disk to look at (a failed run, for example).
  void keep() { kept_ = true; }

 private:
  std::filesystem::path root_;
  std::string path_;
  bool kept_ = false;
};

}  // namespace test
