// The read-only puzzle database: records by position, and splitting grid strings into cells.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {
class JsonStore;
}

namespace bb {

// The numbers read as 0 when the file holds no whole number for them.
struct PuzzleRecord {
  int pzl_id = 0, difficulty = 0, boxes = 0;
  std::string grid_puzzle, grid_solution;
};

// What a list needs to know of a puzzle before it shows it.
struct PuzzleSummary {
  int pzl_id = 0, difficulty = 0, boxes = 0;
};

class PuzzleDb {
 public:
  // Reads data/puzzles.json from the resources; a missing or unreadable file gives no records
  // and loaded() false. A record that is not an object, or a value that is not a string, reads
  // as empty text or 0, so positions stay ids.
  static PuzzleDb load(const pf::JsonStore& store);

  bool loaded() const { return loaded_; }
  size_t size() const { return records_.size(); }
  // The record with pzl_id id (1-based position); nullptr when there is none.
  const PuzzleRecord* find(int id) const;
  // The records with these pzl_ids in short, in the same order; none for an id without one.
  // A list's order is a random sequence of ids: read here from a compact table of their own, in
  // a loop that does nothing else, the processor overlaps the trips to memory that the records'
  // own fields would cost one after the other.
  std::vector<std::optional<PuzzleSummary>> summariesOf(const std::vector<int>& ids) const;
  const std::vector<PuzzleRecord>& records() const { return records_; }

 private:
  bool loaded_ = false;
  std::vector<PuzzleRecord> records_;
  std::vector<PuzzleSummary> summaries_;
};

// The number a digit string names, or 0 when it is not one.
int parseId(std::string_view digits);

}  // namespace bb
