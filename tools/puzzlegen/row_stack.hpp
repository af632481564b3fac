// A grid built one complete row at a time from the top, keeping the column rules as it grows.
#pragma once

#include <vector>

#include "grid.hpp"

namespace puzzlegen {

class RowStack {
 public:
  explicit RowStack(int n);

  // True when the valid line can go below the rows so far: it differs from each of them and
  // leaves no column with three equal neighbours or with more than n/2 of one value.
  bool accepts(LineMask row) const;
  void push(LineMask row);
  void pop();

  int depth() const { return static_cast<int>(rows_.size()); }
  bool isFull() const { return depth() == n_; }
  // For a full stack: true when no two columns are equal.
  bool columnsDistinct() const;
  Grid toGrid() const;

 private:
  int n_;
  std::vector<LineMask> rows_;
  std::vector<int> column_ones_;
};

}  // namespace puzzlegen
