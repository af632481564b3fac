// A grid built one complete row at a time from the top, keeping the column rules as it grows.
#include "row_stack.hpp"

#include <algorithm>

#include "line_catalog.hpp"

namespace puzzlegen {

// Holds rows as bit masks, bit c for column c, with a running count of ones per column, so a
// candidate row is judged without recounting the rows above. Callers ask accepts before push,
// which checks nothing itself, and pop undoes the latest push. Equal columns are looked for
// separately, once the stack is full.
RowStack::RowStack(int n) : n_(n), column_ones_(static_cast<std::size_t>(n), 0) {
  rows_.reserve(static_cast<std::size_t>(n));
}

bool RowStack::accepts(LineMask row) const {
  if (std::find(rows_.begin(), rows_.end(), row) != rows_.end()) return false;
  const int d = depth();
  if (d >= 2) {
    const LineMask a = rows_[d - 2];
    const LineMask b = rows_[d - 1];
    if ((a & b & row) != 0) return false;
    // Complementing also sets the bits beyond the last column, which would pass for three zeros
    // without the mask.
    if ((~a & ~b & ~row & fullMask(n_)) != 0) return false;
  }
  const int half = n_ / 2;
  for (int c = 0; c < n_; ++c) {
    const int ones = column_ones_[c] + static_cast<int>((row >> c) & 1);
    // The zeros include this row: with n = 6, d = 4, a single one so far and a 0 here, 5 - 1 = 4
    // exceeds 3.
    if (ones > half || d + 1 - ones > half) return false;
  }
  return true;
}

void RowStack::push(LineMask row) {
  rows_.push_back(row);
  for (int c = 0; c < n_; ++c) column_ones_[c] += static_cast<int>((row >> c) & 1);
}

// Needs a stack that is not empty.
void RowStack::pop() {
  const LineMask row = rows_.back();
  rows_.pop_back();
  for (int c = 0; c < n_; ++c) column_ones_[c] -= static_cast<int>((row >> c) & 1);
}

bool RowStack::columnsDistinct() const {
  std::vector<LineMask> columns(static_cast<std::size_t>(n_), 0);
  for (int r = 0; r < n_; ++r) {
    for (int c = 0; c < n_; ++c) columns[c] |= ((rows_[r] >> c) & 1) << r;
  }
  std::sort(columns.begin(), columns.end());
  return std::adjacent_find(columns.begin(), columns.end()) == columns.end();
}

Grid RowStack::toGrid() const {
  Grid grid(n_);
  for (int r = 0; r < depth(); ++r) {
    for (int c = 0; c < n_; ++c) grid.set(r, c, ((rows_[r] >> c) & 1) ? Cell::One : Cell::Zero);
  }
  return grid;
}

}  // namespace puzzlegen
