// Building the board's display objects and showing the cells' state on them.
#include "scene/game/board.h"

#include <string>
#include <vector>

#include "app.h"
#include "game/grid.h"
#include "game/puzzle_grids.h"

namespace bb {

namespace {

// Builds the board once as a tree of display objects and afterwards only restyles it. The
// constructor puts a black backing, n times n cells and a covering overlay into one group, and
// keeps pointers to the parts that change. Each draw call then sets colours, opacities and symbols
// from the cell states, so nothing is created or removed between moves. Squares get their fill
// only in draw, so it has to run before the board shows a position.
const pf::Color kGivenGrey = pf::Color::grey255(192);
const pf::Color kOverlayGrey = pf::Color::grey255(81);

// A neutral mark is all but invisible, yet present.
pf::Color markColor(Mark mark) {
  switch (mark) {
    case Mark::Correct:
      return pf::Color::rgb255(0, 255, 0, 0.5f);
    case Mark::Wrong:
      return pf::Color::rgb255(255, 0, 0, 0.5f);
    case Mark::Hinted:
      return pf::Color::rgb255(0, 51, 204, 0.5f);
    case Mark::Neutral:
      break;
  }
  return pf::Color::grey255(255, 0.01f);
}

// The check's symbols: a third of a cell and more, in its lower right corner over the picture,
// dark on a white outline that sets them off from either animal and from the cell's colours.
constexpr float kSymbolSide = 24;
// Measured from the cell's centre: half a cell less half a symbol would make the edges meet, and
// the further 1 leaves a gap of one unit.
constexpr float kSymbolOffset = kCellSide / 2 - kSymbolSide / 2 - 1;
constexpr float kSymbolLine = 4, kSymbolOutline = 1.5f;
const pf::Color kSymbolOutlineColor{1, 1, 1, 1};
const pf::Color kTickColor = pf::Color::rgb255(0, 110, 0);
const pf::Color kCrossColor = pf::Color::rgb255(190, 0, 0);
// Points are in the symbol's own 24 by 24 box with y growing downwards; the cross, for instance,
// runs from 5.5 to 18.5 and so is centred on 12.
const std::vector<pf::LineObject::Polyline> kTick = {{{4.5f, 13}, {10, 18.5f}, {19.5f, 6}}};
const std::vector<pf::LineObject::Polyline> kCross = {{{5.5f, 5.5f}, {18.5f, 18.5f}},
                                                      {{18.5f, 5.5f}, {5.5f, 18.5f}}};

// Hinted and neutral cells show no symbol. Shape and colour are set again whenever one is shown,
// since the same object may have held the other symbol before.
void showSymbol(pf::LineObject& symbol, Mark mark) {
  const bool shown = mark == Mark::Correct || mark == Mark::Wrong;
  symbol.setVisible(shown);
  if (!shown) return;
  const bool right = mark == Mark::Correct;
  symbol.setLines(right ? kTick : kCross);
  symbol.setLine(right ? kTickColor : kCrossColor, kSymbolLine);
}

}  // namespace

Board::Board(const App& app, pf::Group& parent, int n, AnimalPair animals, BoardGeometry geometry) {
  group_ = parent.add<pf::Group>();
  group_->setId("board");
  group_->setPosition(geometry.x, geometry.y);
  group_->setScale(geometry.scale);
  const float side = boardSide(n);
  group_->add<pf::RectObject>(side, side)->setFill(pf::Color{0, 0, 0, 1});

  const std::string files[2] = {
      app.image("image_animal_small" + std::to_string(animals.grid_image1) + ".png"),
      app.image("image_animal_small" + std::to_string(animals.grid_image2) + ".png")};
  cells_.resize(static_cast<size_t>(n) * static_cast<size_t>(n));
  // The order of adding is the stacking order: square, mark, shadows and pictures, then the symbol
  // on top. Both animals are made for every cell, and draw picks one by opacity.
  for (size_t i = 0; i < cells_.size(); ++i) {
    const pf::Point c = cellCentre(i, n);
    Cell& cell = cells_[i];
    cell.square = group_->add<pf::RectObject>(kCellSide, kCellSide);
    cell.square->setId("cell_" + std::to_string(i + 1));
    cell.square->setPosition(c.x, c.y);
    cell.mark = group_->add<pf::RectObject>(kCellSide, kCellSide);
    cell.mark->setPosition(c.x, c.y);
    for (int which = 0; which < 2; ++which) {
      cell.shadow[which] = group_->add<pf::ImageObject>(files[which], kPictureSide, kPictureSide);
      cell.shadow[which]->setTint(pf::Color{0, 0, 0, 1});
      // One unit right and down of the picture, so that the black-tinted copy shows as a thin
      // shadow.
      cell.shadow[which]->setPosition(c.x + 1, c.y + 1);
      cell.picture[which] = group_->add<pf::ImageObject>(files[which], kPictureSide, kPictureSide);
      cell.picture[which]->setPosition(c.x, c.y);
    }
    cell.symbol = group_->add<pf::LineObject>(kSymbolSide, kSymbolSide);
    cell.symbol->setPosition(c.x + kSymbolOffset, c.y + kSymbolOffset);
    cell.symbol->setOutline(kSymbolOutlineColor, kSymbolOutline);
    cell.symbol->setVisible(false);
  }
  overlay_ = group_->add<pf::RectObject>(side, side);
  overlay_->setId("grid_overlay");
  overlay_->setFill(kOverlayGrey);
  overlay_->setAlpha(0);
  // At opacity 0 the overlay is never hit; shown, it answers every touch and tap itself.
  overlay_->addTouchListener([](const pf::TouchEvent&) { return true; });
  overlay_->addTapListener([](const pf::TapEvent&) { return true; });
}

void Board::draw(const std::vector<CellState>& cells, const PuzzleGrids& grids, bool locked) {
  // Stops at the shorter of the two lists; grids.state_puzzle must reach as far, as it is indexed
  // without a check.
  for (size_t i = 0; i < cells_.size() && i < cells.size(); ++i) {
    Cell& cell = cells_[i];
    const Picture shown = cells[i].picture;
    for (int which = 0; which < 2; ++which) {
      // A cell whose picture is neither Zero nor One matches in neither pass, so both animals and
      // their shadows vanish.
      const bool on = shown == (which == 0 ? Picture::Zero : Picture::One);
      cell.picture[which]->setAlpha(on ? 1 : 0);
      cell.shadow[which]->setAlpha(on ? 1 : 0);
    }
    const pf::Color mark = markColor(cells[i].mark);
    // The colour's opacity moves to the object: a correct mark becomes an opaque green fill on an
    // object at 0.5.
    cell.mark->setFill({mark.r, mark.g, mark.b, 1});
    cell.mark->setAlpha(mark.a);
    showSymbol(*cell.symbol, cells[i].mark);
    cell.square->setFill(isGiven(grids.state_puzzle[i]) ? kGivenGrey : pf::Color{1, 1, 1, 1});
  }
  // Locking both dims the board slightly and turns on the overlay's listeners, which keep input
  // from the cells.
  overlay_->setAlpha(locked ? 0.1f : 0);
}

}  // namespace bb
