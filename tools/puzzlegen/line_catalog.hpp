// The lines a finished grid may hold: balanced and without three equal neighbours.
#pragma once

#include <vector>

#include "grid.hpp"

namespace puzzlegen {

LineMask fullMask(int n);

// True when no three neighbouring bits of the n-bit mask are set.
bool hasNoTriple(LineMask bits);

// True when the n-bit line holds n/2 ones and no three equal neighbours.
bool isValidLine(LineMask line, int n);

// Every valid line of length n, in increasing mask order.
std::vector<LineMask> validLines(int n);

}  // namespace puzzlegen
