// Square binary-puzzle grid whose cells hold 0, 1 or nothing yet.
#pragma once

#include <cstdint>
#include <vector>

namespace puzzlegen {

enum class Cell : std::int8_t { Empty = -1, Zero = 0, One = 1 };

Cell opposite(Cell value);

// Bit k of a line mask is cell k of the line; a set bit means 1.
using LineMask = std::uint32_t;

// A row or a column, addressed so that rules can be written once for both.
struct Line {
  bool is_row;
  int index;
};

// The filled cells of one line as two masks.
struct LineBits {
  LineMask ones = 0;
  LineMask zeros = 0;
  LineMask filled() const { return ones | zeros; }
};

class Grid {
 public:
  explicit Grid(int n);

  int size() const { return n_; }
  Cell at(int row, int col) const { return cells_[row * n_ + col]; }
  void set(int row, int col, Cell value) { cells_[row * n_ + col] = value; }

  Cell atLine(Line line, int k) const;
  void setLine(Line line, int k, Cell value);
  LineBits lineBits(Line line) const;

  int filledCount() const;
  bool isComplete() const { return filledCount() == n_ * n_; }

  bool operator==(const Grid&) const = default;

 private:
  int n_;
  std::vector<Cell> cells_;
};

// All 2n lines of an n-sized grid: rows first, then columns.
std::vector<Line> allLines(int n);

}  // namespace puzzlegen
