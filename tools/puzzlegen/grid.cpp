// Square binary-puzzle grid whose cells hold 0, 1 or nothing yet.
#include "grid.hpp"

#include <algorithm>

namespace puzzlegen {

// Lets rules treat rows and columns alike: atLine and setLine turn a line and an offset into a
// cell, lineBits packs a line into masks through atLine, and allLines gives the lines to walk.
// Indexes are not checked, so callers keep them within 0 to n - 1.
Cell opposite(Cell value) {
  switch (value) {
    case Cell::Zero:
      return Cell::One;
    case Cell::One:
      return Cell::Zero;
    case Cell::Empty:
      break;
  }
  return Cell::Empty;
}

Grid::Grid(int n) : n_(n), cells_(static_cast<std::size_t>(n) * n, Cell::Empty) {}

Cell Grid::atLine(Line line, int k) const {
  return line.is_row ? at(line.index, k) : at(k, line.index);
}

void Grid::setLine(Line line, int k, Cell value) {
  if (line.is_row) {
    set(line.index, k, value);
  } else {
    set(k, line.index, value);
  }
}

LineBits Grid::lineBits(Line line) const {
  // An empty cell sets neither mask: 1, empty, 0, 1 from k = 0 gives ones 0b1001 and zeros 0b0100.
  LineBits bits;
  for (int k = 0; k < n_; ++k) {
    const Cell value = atLine(line, k);
    if (value == Cell::One) bits.ones |= LineMask{1} << k;
    if (value == Cell::Zero) bits.zeros |= LineMask{1} << k;
  }
  return bits;
}

int Grid::filledCount() const {
  return static_cast<int>(
      std::count_if(cells_.begin(), cells_.end(), [](Cell c) { return c != Cell::Empty; }));
}

std::vector<Line> allLines(int n) {
  std::vector<Line> lines;
  for (const bool is_row : {true, false}) {
    for (int i = 0; i < n; ++i) lines.push_back(Line{is_row, i});
  }
  return lines;
}

}  // namespace puzzlegen
