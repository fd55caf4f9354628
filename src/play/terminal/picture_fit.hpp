#pragma once

#include "play/pixels/cell_rect.hpp"

namespace textshow::play {

// The terminal's size in cells and the size of a cell in pixels.
struct PixelArea {
  int lines = 0;
  int columns = 0;
  int cell_width = 0;
  int cell_height = 0;
};

// Where a picture goes in a terminal: the terminal's cells it covers, and
// its size in pixels from their top-left corner; the pixels of those cells
// beyond it are black.
struct PictureFit {
  CellRect cells;
  int cell_width = 0;
  int cell_height = 0;
  int width = 0;
  int height = 0;

  // The size in pixels of the cells covered.
  int canvas_width() const { return (cells.right - cells.left) * cell_width; }
  int canvas_height() const { return (cells.bottom - cells.top) * cell_height; }
};

// Fits a picture of `picture_width` × `picture_height` (its proportions), as
// large as it goes up to `most_height` pixels tall, into the cells of `area`
// above its bottom `lines_kept_free` lines, centred on whole cells. An empty
// fit where there is no room.
PictureFit fit_picture(int picture_width, int picture_height, int most_height, const PixelArea& area,
                       int lines_kept_free);

}  // namespace textshow::play
