// Loading the puzzle database and splitting its grid strings.
#include "mod/puzzle_db.h"

#include <charconv>

#include "platform/json_store.h"

namespace bb {

namespace {

std::string text(const nlohmann::json& record, const char* key) {
  auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

PuzzleDb PuzzleDb::load(const pf::JsonStore& store) {
  PuzzleDb db;
  auto data = store.load("data/puzzles.json", pf::Dir::Resource);
  if (!data || !data->is_array()) return db;
  db.loaded_ = true;
  db.records_.reserve(data->size());
  for (const auto& r : *data) {
    if (!r.is_object()) {
      db.records_.push_back({});
      continue;
    }
    db.records_.push_back({text(r, "pzl_id"), text(r, "difficulty"), text(r, "boxes"),
                           text(r, "grid_puzzle"), text(r, "grid_solution")});
  }
  return db;
}

const PuzzleRecord* PuzzleDb::find(int id) const {
  if (id < 1 || static_cast<size_t>(id) > records_.size()) return nullptr;
  return &records_[static_cast<size_t>(id) - 1];
}

std::vector<std::string> splitGrid(const std::string& grid) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (start <= grid.size()) {
    size_t comma = grid.find(',', start);
    if (comma == std::string::npos) comma = grid.size();
    if (comma > start) cells.push_back(grid.substr(start, comma - start));
    start = comma + 1;
  }
  return cells;
}

int parseId(const std::string& digits) {
  int value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) return 0;
  return value;
}

}  // namespace bb
