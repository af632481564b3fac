// The board on screen: the black ground, each cell's square, mark and two animal pictures with
// their shadows, the check's tick or cross over them, and the overlay that locks the board.
#pragma once

#include <array>
#include <vector>

#include "engine/shapes.h"
#include "game/animal_pair.h"
#include "game/cell_state.h"
#include "scene/game/board_geometry.h"

namespace bb {

class App;
struct PuzzleGrids;

class Board {
 public:
  // Builds the board group of an n x n puzzle in parent, placed and scaled for the screen.
  Board(const App& app, pf::Group& parent, int n, AnimalPair animals, BoardGeometry geometry);

  pf::Group& group() { return *group_; }
  size_t cellCount() const { return cells_.size(); }
  // The cell square, "cell_<index>" with the index counted from 1: the target of taps.
  pf::RectObject& square(size_t i) { return *cells_[i].square; }
  pf::RectObject& mark(size_t i) { return *cells_[i].mark; }
  // The check's symbol over the pictures: a tick on a right value, a cross on a wrong one, so
  // that the marks need no colour to be told apart; hidden otherwise.
  pf::LineObject& symbol(size_t i) { return *cells_[i].symbol; }
  // The 0 picture (which 0) or the 1 picture (which 1), and its black shadow.
  pf::ImageObject& picture(size_t i, int which) { return *cells_[i].picture[which]; }
  pf::ImageObject& shadow(size_t i, int which) { return *cells_[i].shadow[which]; }
  // grid_overlay: above every cell; at 0.1 it swallows every touch on the board.
  pf::RectObject& overlay() { return *overlay_; }

  // Shows each cell's pictures and mark, grey squares for the givens, and the overlay when the
  // board is locked.
  void draw(const std::vector<CellState>& cells, const PuzzleGrids& grids, bool locked);

 private:
  struct Cell {
    pf::RectObject* square = nullptr;
    pf::RectObject* mark = nullptr;
    std::array<pf::ImageObject*, 2> shadow{};
    std::array<pf::ImageObject*, 2> picture{};
    pf::LineObject* symbol = nullptr;
  };
  pf::Group* group_ = nullptr;
  std::vector<Cell> cells_;
  pf::RectObject* overlay_ = nullptr;
};

}  // namespace bb
