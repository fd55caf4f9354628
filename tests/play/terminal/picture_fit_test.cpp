/*
 * Tests fit_picture, which places a picture of a given pixel size into a terminal described by a
 * PixelArea, with some bottom lines kept free and the height capped. It returns a PictureFit
 * holding the pixel width and height and the CellRect of the cells covered. The checks require the
 * picture to keep its aspect ratio, fill the free room in width or in height, sit centred to
 * within one cell, and stay under the cap. The canvas sizes must be the picture's cells in pixels.
 * A table test sweeps several terminal shapes and cell sizes, so the rules hold beyond the two
 * cases worked by hand.
 */
#include "play/terminal/picture_fit.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace textshow::play {
namespace {

// A picture of the GIF's proportions at its usual size.
constexpr int PICTURE_WIDTH = 500;
constexpr int PICTURE_HEIGHT = 600;
// The height cap passed as fit_picture's third argument; only the largest terminal below reaches
// it.
constexpr int MOST_HEIGHT = 4800;

TEST(PictureFit, FillsTheHeightOfAnEightyByTwentyFourTerminalCentred) {
  // The room is 80*7 = 560 pixels wide and (24-1)*15 = 345 high. Height 345 gives width
  // 345*500/600 = 287, under 560, so the height fills. 287 pixels take 41 columns of 7, and
  // (80-41)/2 = 19 spare columns on the left give left 19 and right 60.
  const PixelArea area{.lines = 24, .columns = 80, .cell_width = 7, .cell_height = 15};
  const PictureFit fit = fit_picture(PICTURE_WIDTH, PICTURE_HEIGHT, MOST_HEIGHT, area, 1);
  EXPECT_EQ(fit.cells, (CellRect{.top = 0, .left = 19, .bottom = 23, .right = 60}));
  EXPECT_EQ(fit.height, 23 * 15) << "the picture reaches the line kept free";
  EXPECT_EQ(fit.width, 23 * 15 * PICTURE_WIDTH / PICTURE_HEIGHT);
  EXPECT_EQ(fit.canvas_width(), 41 * 7);
  EXPECT_EQ(fit.canvas_height(), 23 * 15);
}

TEST(PictureFit, AWidePictureInANarrowTerminalFillsItsWidthCentredDownwards) {
  // The room is 200 by 100, with no lines kept free. Width 200 gives height 200*100/1000 = 20,
  // under 100, so the width fills. 20 pixels take 2 lines of 10, and (10-2)/2 = 4 spare lines
  // above give top 4 and bottom 6.
  const PixelArea area{.lines = 10, .columns = 20, .cell_width = 10, .cell_height = 10};
  const PictureFit fit = fit_picture(1000, 100, MOST_HEIGHT, area, 0);
  EXPECT_EQ(fit.cells, (CellRect{.top = 4, .left = 0, .bottom = 6, .right = 20}));
  EXPECT_EQ(fit.width, 200);
  EXPECT_EQ(fit.height, 20);
}

// Whatever the terminal, the picture keeps its proportions, fills the room
// one way, stays within it, sits in the middle to a cell, and its cells are
// just those it takes.
TEST(PictureFit, KeepsProportionsFillsTheRoomAndIsCentredInEveryTerminal) {
  const struct {
    PixelArea area;
    int kept = 0;
  } cases[] = {
      {{.lines = 24, .columns = 80, .cell_width = 7, .cell_height = 15}, 1},
      {{.lines = 24, .columns = 80, .cell_width = 9, .cell_height = 18}, 3},
      {{.lines = 50, .columns = 200, .cell_width = 10, .cell_height = 20}, 1},
      {{.lines = 100, .columns = 40, .cell_width = 8, .cell_height = 16}, 1},
      {{.lines = 5, .columns = 7, .cell_width = 6, .cell_height = 13}, 0},
      {{.lines = 300, .columns = 600, .cell_width = 5, .cell_height = 11}, 2},
  };
  for (const auto& [area, kept] : cases) {
    SCOPED_TRACE(std::to_string(area.columns) + " x " + std::to_string(area.lines) + ", " + std::to_string(kept) +
                 " kept free");
    const PictureFit fit = fit_picture(PICTURE_WIDTH, PICTURE_HEIGHT, MOST_HEIGHT, area, kept);
    const int room_width = area.columns * area.cell_width;
    const int room_height = (area.lines - kept) * area.cell_height;
    EXPECT_TRUE(fit.width == room_width || fit.height == room_height);
    // Cross-multiplied ratio check: width/height must equal 500/600, with slack of 600 + 500 so
    // that each side may be off by a pixel of rounding.
    EXPECT_LE(std::abs((fit.width * PICTURE_HEIGHT) - (fit.height * PICTURE_WIDTH)), PICTURE_HEIGHT + PICTURE_WIDTH);
    EXPECT_GE(fit.cells.top, 0);
    EXPECT_GE(fit.cells.left, 0);
    EXPECT_LE(fit.cells.bottom, area.lines - kept);
    EXPECT_LE(fit.cells.right, area.columns);
    // The spare cells above and below differ by at most one, and so do those left and right. That
    // is centring to a cell when the spare count is odd.
    EXPECT_LE(std::abs(fit.cells.top - (area.lines - kept - fit.cells.bottom)), 1);
    EXPECT_LE(std::abs(fit.cells.left - (area.columns - fit.cells.right)), 1);
    EXPECT_GE(fit.canvas_width(), fit.width);
    // The canvas is the picture rounded up to whole cells: never smaller, and less than one cell
    // larger in each direction.
    EXPECT_LT(fit.canvas_width() - fit.width, area.cell_width);
    EXPECT_GE(fit.canvas_height(), fit.height);
    EXPECT_LT(fit.canvas_height() - fit.height, area.cell_height);
  }
}

TEST(PictureFit, GrowsWithTheTerminalAndShrinksWithTheLinesKeptFree) {
  const PixelArea small{.lines = 24, .columns = 80, .cell_width = 7, .cell_height = 15};
  const PixelArea large{.lines = 60, .columns = 200, .cell_width = 7, .cell_height = 15};
  EXPECT_GT(fit_picture(PICTURE_WIDTH, PICTURE_HEIGHT, MOST_HEIGHT, large, 1).height,
            fit_picture(PICTURE_WIDTH, PICTURE_HEIGHT, MOST_HEIGHT, small, 1).height);
  EXPECT_EQ(fit_picture(PICTURE_WIDTH, PICTURE_HEIGHT, MOST_HEIGHT, small, 4).cells.bottom, 20);
  EXPECT_LT(fit_picture(PICTURE_WIDTH, PICTURE_HEIGHT, MOST_HEIGHT, small, 4).height,
            fit_picture(PICTURE_WIDTH, PICTURE_HEIGHT, MOST_HEIGHT, small, 1).height);
}

TEST(PictureFit, GrowsNoTallerThanItsMostCentredInTheLargestTerminal) {
  // The room is 2000*10 by 999*20 pixels, far over the cap of 4800, so the cap rather than the
  // room sets the height. The spare space on both axes is split evenly.
  const PixelArea area{.lines = 1000, .columns = 2000, .cell_width = 10, .cell_height = 20};
  const PictureFit fit = fit_picture(PICTURE_WIDTH, PICTURE_HEIGHT, MOST_HEIGHT, area, 1);
  EXPECT_EQ(fit.height, MOST_HEIGHT);
  EXPECT_EQ(fit.width, MOST_HEIGHT * PICTURE_WIDTH / PICTURE_HEIGHT);
  EXPECT_LE(std::abs(fit.cells.top - (area.lines - 1 - fit.cells.bottom)), 1);
  EXPECT_LE(std::abs(fit.cells.left - (area.columns - fit.cells.right)), 1);
}

TEST(PictureFit, IsEmptyWhereThereIsNoRoom) {
  // One line with one kept free leaves no lines, zero columns leave no width, and zero cell sizes
  // leave no pixels. Each of these must give an empty CellRect.
  const PixelArea areas[] = {
      {.lines = 1, .columns = 80, .cell_width = 7, .cell_height = 15},
      {.lines = 24, .columns = 0, .cell_width = 7, .cell_height = 15},
      {.lines = 24, .columns = 80, .cell_width = 0, .cell_height = 0},
  };
  for (const PixelArea& area : areas) {
    EXPECT_TRUE(fit_picture(PICTURE_WIDTH, PICTURE_HEIGHT, MOST_HEIGHT, area, 1).cells.empty());
  }
}

}  // namespace
}  // namespace textshow::play
