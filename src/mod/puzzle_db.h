// The read-only puzzle database: records by position, and splitting grid strings into cells.
#pragma once

#include <string>
#include <vector>

namespace pf {
class JsonStore;
}

namespace bb {

struct PuzzleRecord {
  std::string pzl_id, difficulty, boxes, grid_puzzle, grid_solution;
};

class PuzzleDb {
 public:
  // Reads data/puzzles.json from the resources; a missing or unreadable file gives no records
  // and loaded() false. A record that is not an object, or a value that is not a string, reads
  // as empty text, so positions stay ids.
  static PuzzleDb load(const pf::JsonStore& store);

  bool loaded() const { return loaded_; }
  size_t size() const { return records_.size(); }
  // The record with pzl_id id (1-based position); nullptr when there is none.
  const PuzzleRecord* find(int id) const;
  const std::vector<PuzzleRecord>& records() const { return records_; }

 private:
  bool loaded_ = false;
  std::vector<PuzzleRecord> records_;
};

// The cells of a grid string: the runs of characters between commas; empty runs are skipped.
std::vector<std::string> splitGrid(const std::string& grid);

// The number a digit string names, or 0 when it is not one.
int parseId(const std::string& digits);

}  // namespace bb
