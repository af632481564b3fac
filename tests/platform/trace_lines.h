// The lines of a trace file, parsed, for the tests that check what was traced.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/files.h"

namespace pf::test {

// Every line of the file as JSON, in order; none when the file is missing.
inline std::vector<nlohmann::json> readTraceLines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  for (const auto& line : Files::readLines(path).value_or(std::vector<std::string>{}))
    lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace pf::test
