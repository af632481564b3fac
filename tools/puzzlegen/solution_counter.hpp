// Exhaustive search for the completions of a grid that keep all three rules.
#pragma once

#include <optional>

#include "grid.hpp"

namespace puzzlegen {

struct SolutionSearch {
  int count = 0;              // number found, at most the limit
  std::optional<Grid> first;  // the first one found, if any
};

// Stops as soon as `limit` solutions are found, so a limit of 2 tells unique from not.
SolutionSearch searchSolutions(const Grid& puzzle, int limit);

}  // namespace puzzlegen
