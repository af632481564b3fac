// Cell codes and the grids made of them: one code per cell, row by row from the top left.
#pragma once

#include <string_view>
#include <vector>

namespace bb {

// Garbled stands for a code read from a file that is none of the others; no grid in play
// holds it.
enum class CellCode : unsigned char { Empty, Zero, One, Given0, Given1, Garbled };

using Grid = std::vector<CellCode>;

inline bool isGiven(CellCode c) { return c == CellCode::Given0 || c == CellCode::Given1; }

// The one-character codes of the files: " ", "0", "1", "9" (given 0) and "8" (given 1).
CellCode cellCodeOf(std::string_view text);
std::string_view cellCodeText(CellCode c);

}  // namespace bb
