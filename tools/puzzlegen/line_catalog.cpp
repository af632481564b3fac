// The lines a finished grid may hold: balanced and without three equal neighbours.
#include "line_catalog.hpp"

#include <bit>

namespace puzzlegen {

LineMask fullMask(int n) { return (LineMask{1} << n) - 1; }

bool hasNoTriple(LineMask bits) { return (bits & (bits >> 1) & (bits >> 2)) == 0; }

bool isValidLine(LineMask line, int n) {
  return std::popcount(line) == n / 2 && hasNoTriple(line) && hasNoTriple(~line & fullMask(n));
}

std::vector<LineMask> validLines(int n) {
  std::vector<LineMask> lines;
  for (LineMask line = 0; line <= fullMask(n); ++line) {
    if (isValidLine(line, n)) lines.push_back(line);
  }
  return lines;
}

}  // namespace puzzlegen
