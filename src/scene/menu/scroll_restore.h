// Where the puzzle list comes to rest after a build: the first unsolved row, then the puzzle
// played last.
#pragma once

#include <cstddef>
#include <vector>

namespace bb {

// What the position restore needs to know of one tile, in list order.
struct TileMark {
  int pzl_id = 0;
  bool solved = false;  // it has a best time
};

// What the row arithmetic works with: the scroll view's height, how much farther apart the
// rows are than on a 480-unit-wide screen (tiles grow with the width), and the tiles in a row.
struct ListGeometry {
  float viewHeight = 620;
  float stretch = 1;
  int columns = 2;
};

// The offset that scrollToPosition takes to show row count x (x >= 1) of a list of `rows`
// rows. Near the end of the list the count is pulled back so that the last rows fill the view;
// in a list shorter than the view the offset is negative and the view's clamp keeps it at the
// top.
float scrollTarget(int rows, float x, const ListGeometry& geometry);

// The scroll requests of a build, in the order they are made: one for the rows solved from
// the top (a row counts when all its tiles are solved; the last row never counts, as it is
// judged only when a next row begins), then one for the row of the puzzle played last unless
// it is the first row. Empty: stay at the top.
std::vector<float> restoreScrollTargets(const std::vector<TileMark>& tiles, int isLastPuzzle,
                                        const ListGeometry& geometry);

// How long each scroll request glides: 5 ms per row.
inline int restoreScrollMs(int rows) { return 500 * rows / 100; }

inline int rowCount(int tiles, int columns) { return (tiles + columns - 1) / columns; }

}  // namespace bb
