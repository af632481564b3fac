// The puzzles the game ships, read from its resources: difficulty, given cells and solution.
#pragma once

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
  std::ifstream in(std::string(BRIMBLE_SOURCE_DIR) + "/resources/data/puzzles.json");
  std::map<std::string, Puzzle> puzzles;
  for (const auto& r : nlohmann::json::parse(in))
    puzzles[r["pzl_id"]] = {r["difficulty"], cells(r["grid_puzzle"]), cells(r["grid_solution"])};
  return puzzles;
}

}  // namespace bb::e2e
