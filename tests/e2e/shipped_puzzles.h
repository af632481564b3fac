// The shipped puzzles as the end-to-end tests read them, and the tiles a browser dump shows.
#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "test_paths.h"

namespace bb::e2e {

struct Puzzle {
  std::string difficulty;
  std::vector<std::string> given, solution;
};

inline std::vector<std::string> cells(const std::string& grid) {
  std::vector<std::string> out;
  std::string cell;
  for (char c : grid + ",") {
    if (c != ',') {
      cell += c;
    } else {
      out.push_back(cell);
      cell.clear();
    }
  }
  return out;
}

inline std::map<std::string, Puzzle> shippedPuzzles() {
  std::ifstream in(::test::sourceDir() + "/resources/data/puzzles.json");
  std::map<std::string, Puzzle> puzzles;
  for (const auto& r : nlohmann::json::parse(in))
    puzzles[r["pzl_id"]] = {r["difficulty"], cells(r["grid_puzzle"]), cells(r["grid_solution"])};
  return puzzles;
}

// Ids of the visible objects whose id starts with prefix, top to bottom.
inline std::vector<std::string> visibleIds(const nlohmann::json& dump, const std::string& prefix) {
  std::vector<std::pair<double, std::string>> found;
  for (const auto& o : dump["objects"]) {
    if (!o["id"].is_string() || !o.value("visible", false)) continue;
    const std::string id = o["id"];
    if (id.rfind(prefix, 0) == 0) found.emplace_back(o["bounds"][1].get<double>(), id);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> ids;
  for (auto& [y, id] : found) ids.push_back(id);
  return ids;
}

inline bool isTile(const std::string& id) {
  return id.find('_', 5) == std::string::npos;  // "tile_12", not "tile_12_play"
}

}  // namespace bb::e2e
