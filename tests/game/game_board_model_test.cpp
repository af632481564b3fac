// The grids of a puzzle, the cells' pictures and the animal pair.
#include <gtest/gtest.h>

#include <set>

#include "game/animal_pair.h"
#include "game/cell_state.h"
#include "game_fixture.h"
#include "mod/puzzle_db.h"
#include "mod/vars.h"
#include "scene/game/board_geometry.h"

namespace bb::test {
namespace {

// Checks the rules beneath the board without a running game: how texts become cell codes and codes
// become grids, which picture each cell then shows, which animals may be paired, and where cells
// and board lie on the screen. Cells are indexed row by row from 0. Tests that need a full puzzle
// take the shared six by six one and change their own copy of it.
TEST(BoardModel, CellCodesAreReadFromTheirOneCharacterTexts) {
  struct Case {
    const char* text;
    CellCode code;
  };
  const Case cases[] = {{" ", CellCode::Empty},    {"0", CellCode::Zero},
                        {"1", CellCode::One},      {"9", CellCode::Given0},
                        {"8", CellCode::Given1},   {"x", CellCode::Garbled},
                        {"", CellCode::Garbled},   {"00", CellCode::Garbled},
                        {"10", CellCode::Garbled}, {"  ", CellCode::Garbled}};
  for (const Case& c : cases) {
    EXPECT_EQ(cellCodeOf(c.text), c.code) << '"' << c.text << '"';
    // Several texts read as Garbled, so that code has no single text to turn back into.
    if (c.code != CellCode::Garbled) {
      EXPECT_EQ(cellCodeText(c.code), c.text);
    }
  }
}

TEST(BoardModel, GridsNeedNByNCodes) {
  const PuzzleGrids g = sixBySix();
  // Two by two: an open cell is written as a space, never as nothing between the commas.
  const std::string puzzle = "9, ,8, ", solution = "9,1,8,0";
  EXPECT_TRUE(splitGrids({puzzle, solution}, 2));
  // Four codes cannot fill the nine cells of a three by three grid.
  EXPECT_FALSE(splitGrids({puzzle, solution}, 3));
  EXPECT_FALSE(splitGrids({"9,,8, ", solution}, 2));
  EXPECT_FALSE(splitGrids({"9,x,8, ", solution}, 2));
  // The solution is checked as strictly as the puzzle: 10 is two characters and reads as garbled.
  EXPECT_FALSE(splitGrids({puzzle, "9,10,8,0"}, 2));
  EXPECT_FALSE(splitGrids({puzzle, solution}, 0));
  EXPECT_EQ(g.state_user, g.state_puzzle);
  EXPECT_EQ(g.cells(), 36u);
}

TEST(BoardModel, GivensShowTheirAnimalWhateverThePlayersGridHolds) {
  PuzzleGrids g = sixBySix();
  g.state_user[0] = k1;      // given 0 in the puzzle
  g.state_user[5] = kEmpty;  // given 1
  g.state_user[1] = k1;
  g.state_user[2] = k0;
  std::vector<CellState> cells(36);
  // An open, empty cell with a leftover picture and mark: hideLayers clears the picture and leaves
  // the mark alone.
  cells[3].picture = Picture::One;
  cells[3].mark = Mark::Wrong;
  hideLayers(g, cells);
  EXPECT_EQ(cells[0].picture, pictureOf(givenCode(0)));
  EXPECT_EQ(cells[5].picture, pictureOf(givenCode(5)));
  EXPECT_EQ(cells[1].picture, Picture::One);
  EXPECT_EQ(cells[2].picture, Picture::Zero);
  EXPECT_EQ(cells[3].picture, Picture::None);
  EXPECT_EQ(cells[3].mark, Mark::Wrong);
}

TEST(BoardModel, ANewPuzzleShowsOnlyItsGivens) {
  const PuzzleGrids g = sixBySix();
  // Left empty on purpose: hideLayers has to size it to the 36 cells.
  std::vector<CellState> cells;
  hideLayers(g, cells);
  for (size_t i = 0; i < 36; ++i) EXPECT_EQ(cells[i].picture != Picture::None, isGivenCell(i)) << i;
}

TEST(BoardModel, AnimalPairsDifferAndNeverLookAlike) {
  // The fixed seed repeats the same draws on every run.
  pf::Random random(42);
  std::set<int> seen;
  for (int k = 0; k < 2000; ++k) {
    const AnimalPair p = getAnimalId(random);
    ASSERT_NE(p.grid_image1, p.grid_image2);
    auto in = [](int v, std::set<int> s) { return s.count(v) != 0; };
    // No pair may come from within 1, 4, 7 or within 2, 6; 3 and 5 are in neither group.
    EXPECT_FALSE(in(p.grid_image1, {1, 4, 7}) && in(p.grid_image2, {1, 4, 7}));
    EXPECT_FALSE(in(p.grid_image1, {2, 6}) && in(p.grid_image2, {2, 6}));
    EXPECT_GE(p.grid_image1, 1);
    EXPECT_LE(p.grid_image2, 7);
    seen.insert(p.grid_image1);
  }
  // Every animal turns up as the first of a pair.
  EXPECT_EQ(seen.size(), 7u);
}

TEST(BoardModel, CellsLieOnA64UnitPitchAroundTheCentre) {
  const float six[] = {-160, -96, -32, 32, 96, 160};
  for (size_t c = 0; c < 6; ++c) {
    // Column 0 of 6 lies 2.5 pitches left of the centre: -2.5 * 64 = -160.
    EXPECT_EQ(cellCentre(c, 6).x, six[c]);
    EXPECT_EQ(cellCentre(c * 6, 6).y, six[c]);
  }
  EXPECT_EQ(cellCentre(0, 8).x, -224);
  EXPECT_EQ(cellCentre(63, 8).x, 224);
  EXPECT_EQ(cellCentre(63, 8).y, 224);
  // Cell 9 of an eight wide board is row 1, column 1: (1 - 3.5) * 64 = -160.
  EXPECT_EQ(cellCentre(9, 8).x, -160);
  EXPECT_EQ(cellCentre(9, 8).y, -160);
  // Six pitches make 384, and the side is 10 more; for eight it is 512 + 10.
  EXPECT_EQ(boardSide(6), 394);
  EXPECT_EQ(boardSide(8), 522);
}

TEST(BoardModel, TheUprightBoardMeasures400UnitsOnEveryScreen) {
  struct Screen {
    float width, height, insetTop, y;
  };
  const Screen screens[] = {
      {480, 800, 0, 380}, {480, 1066, 30, 380 + 66.5f + 20}, {1066, 800, 0, 380}};
  for (const auto& s : screens) {
    Vars v;
    v.deviceWidth = s.width;
    v.deviceWidthExtra = s.width - 480;
    v.deviceHeight = s.height;
    v.deviceHeightExtra = s.height - 800;
    v.insetOverwriteTop = s.insetTop;
    for (int n : {6, 8}) {
      const BoardGeometry g = BoardGeometry::upright(n, v);
      // The scale makes up for the board's size: 400 / 394 enlarges six by six a little, 400 / 522
      // shrinks eight by eight.
      EXPECT_FLOAT_EQ(g.scale * boardSide(n), 400);
      EXPECT_FLOAT_EQ(g.x, s.width / 2);
      EXPECT_FLOAT_EQ(g.y, s.y);
    }
  }
}

}  // namespace
}  // namespace bb::test
