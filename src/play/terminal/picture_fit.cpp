/*
 * Finds where a picture goes in the terminal. It takes the largest size with the picture's
 * proportions that fits the columns and the lines above the kept-free ones, no taller than
 * most_height. It then rounds that size up to whole cells and centres those cells.
 */
#include "play/terminal/picture_fit.hpp"

#include <algorithm>
#include <cstdint>

namespace textshow::play {

namespace {

// Rounds up to whole cells: 10 pixels in cells 8 wide take 2 cells, and 16 pixels also take 2.
int cells_for(int pixels, int cell) { return (pixels + cell - 1) / cell; }

}  // namespace

PictureFit fit_picture(int picture_width, int picture_height, int most_height, const PixelArea& area,
                       int lines_kept_free) {
  const int lines = area.lines - lines_kept_free;
  if (lines <= 0 || area.columns <= 0 || area.cell_width <= 0 || area.cell_height <= 0 || picture_width <= 0 ||
      picture_height <= 0) {
    return {};
  }
  // 64-bit, so the products below stay in range for large terminals.
  const std::int64_t room_width = static_cast<std::int64_t>(area.columns) * area.cell_width;
  const std::int64_t room_height =
      std::min<std::int64_t>(static_cast<std::int64_t>(lines) * area.cell_height, most_height);
  // The side that meets its edge first sets the size.
  std::int64_t width = room_width;
  // Example: 80 columns of 8 pixels give 640 wide, and a 400×300 picture gives a height of 480;
  // with 384 of room that is too tall, so height becomes 384 and width 512.
  std::int64_t height = room_width * picture_height / picture_width;
  if (height > room_height) {
    height = room_height;
    width = room_height * picture_width / picture_height;
  }
  // Integer division can give 0 for a very thin picture.
  if (width == 0 || height == 0) {
    return {};
  }
  const int columns = cells_for(static_cast<int>(width), area.cell_width);
  const int rows = cells_for(static_cast<int>(height), area.cell_height);
  const int top = (lines - rows) / 2;
  const int left = (area.columns - columns) / 2;
  return {.cells = {.top = top, .left = left, .bottom = top + rows, .right = left + columns},
          .cell_width = area.cell_width,
          .cell_height = area.cell_height,
          .width = static_cast<int>(width),
          .height = static_cast<int>(height)};
}

}  // namespace textshow::play
