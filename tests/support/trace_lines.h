// The lines of a trace file, parsed, for the tests that check what was traced.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test {

// Every line of the file as JSON (only those of one kind, when one is named), in order; none
// when the file is missing. A line that is not JSON throws: a trace is always well-formed.
inline std::vector<nlohmann::json> readTraceLines(const std::filesystem::path& path,
                                                  const std::string& kind = {}) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (kind.empty() || j.value("kind", "") == kind) lines.push_back(std::move(j));
  }
  return lines;
}

}  // namespace test
