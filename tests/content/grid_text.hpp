// Test grids written as rows of '0', '1' and '.' (empty), so fixtures read like the board.
#pragma once

#include <string>
#include <vector>

#include "grid.hpp"

inline puzzlegen::Grid gridFromRows(const std::vector<std::string>& rows) {
  puzzlegen::Grid grid(static_cast<int>(rows.size()));
  for (int r = 0; r < grid.size(); ++r) {
    for (int c = 0; c < grid.size(); ++c) {
      const char ch = rows[r].at(c);
      grid.set(r, c,
               ch == '1'   ? puzzlegen::Cell::One
               : ch == '0' ? puzzlegen::Cell::Zero
                           : puzzlegen::Cell::Empty);
    }
  }
  return grid;
}
