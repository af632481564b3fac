// The row arithmetic of the puzzle list's position restore.
#include "scene/menu/scroll_restore.h"

namespace bb {

namespace {

constexpr float kRowUnits = 120;  // a row's height in the units of a 320-wide list
constexpr float kClampPadding = 28;
// The arithmetic's own scale, that of a 320-wide list on the 480-wide screen.
constexpr float kScale = 480.0f / 320;

}  // namespace

// The rows' arithmetic as it stands for a 480-wide screen, stretched by the real distance of
// the rows on others: with the width's own scale instead, the rows of a wider screen drifted
// from their tiles by some 30 units each.
float scrollTarget(int rows, float x, const ListGeometry& g) {
  const float k = kScale * g.stretch;
  const float visibleRows = g.viewHeight / kRowUnits / k;
  float padding = 0;
  if (rows - x <= visibleRows) {
    x = rows - visibleRows;
    padding = kClampPadding;
  }
  return (82 * x + 50 * (x - 1) * kScale) * g.stretch + padding;
}

std::vector<float> restoreScrollTargets(const std::vector<TileMark>& tiles, int isLastPuzzle,
                                        const ListGeometry& g) {
  const int rows = rowCount(static_cast<int>(tiles.size()), g.columns);
  const auto columns = static_cast<std::size_t>(g.columns);
  std::vector<float> targets;

  int solvedRows = 0;
  for (std::size_t r = 0; r + 1 < static_cast<std::size_t>(rows); ++r) {
    bool solved = true;
    for (std::size_t c = 0; c < columns; ++c) solved = solved && tiles[columns * r + c].solved;
    if (!solved) break;
    ++solvedRows;
  }
  if (solvedRows > 0) targets.push_back(scrollTarget(rows, solvedRows, g));

  for (std::size_t n = 0; n < tiles.size(); ++n) {
    if (tiles[n].pzl_id != isLastPuzzle) continue;
    const int row = static_cast<int>(n / columns);
    if (row > 0) targets.push_back(scrollTarget(rows, row, g));
    break;
  }
  return targets;
}

}  // namespace bb
