// Loading the puzzle database and splitting its grid strings.
#include "mod/puzzle_db.h"

#include <charconv>
#include <nlohmann/json.hpp>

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
    db.records_.push_back({parseId(text(r, "pzl_id")), parseId(text(r, "difficulty")),
                           parseId(text(r, "boxes")), text(r, "grid_puzzle"),
                           text(r, "grid_solution")});
  }
  return db;
}

const PuzzleRecord* PuzzleDb::find(int id) const {
  if (id < 1 || static_cast<size_t>(id) > records_.size()) return nullptr;
  return &records_[static_cast<size_t>(id) - 1];
}

int parseId(const std::string& digits) {
  int value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) return 0;
  return value;
}

}  // namespace bb
