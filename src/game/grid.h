// Cell codes and the grids made of them: one code per cell, row by row from the top left.
#pragma once

#include <string>
#include <vector>

namespace bb {

using Grid = std::vector<std::string>;

namespace code {
inline const std::string given0 = "9";
inline const std::string given1 = "8";
inline const std::string empty = " ";
inline const std::string zero = "0";
inline const std::string one = "1";
}  // namespace code

inline bool isGiven(const std::string& c) { return c == code::given0 || c == code::given1; }

inline bool isCellCode(const std::string& c) {
  return isGiven(c) || c == code::empty || c == code::zero || c == code::one;
}

}  // namespace bb
