/*
 * Keeps the characters and colour numbers that the screen shows, so that an output can compare a
 * frame with them and record what it has drawn. row and row_colors view one row of FRAME_WIDTH
 * cells from cell_index(r, 0). shows_row rejects at once on differing text, accepts identical
 * colours, and only otherwise asks ColoredFrame::cells_look_same cell by cell. take and take_in
 * copy a run of cells once it is drawn, the latter in one colour.
 */
#include "play/colors/shown_cells.hpp"

#include <algorithm>

namespace textshow::play {

std::string_view ShownCells::row(int r) const {
  return std::string_view(characters_).substr(cell_index(r, 0), FRAME_WIDTH);
}

std::span<const std::uint8_t> ShownCells::row_colors(int r) const {
  return std::span(colors_).subspan(cell_index(r, 0), FRAME_WIDTH);
}

bool ShownCells::shows(const ColoredFrame& frame, int r, int c) const {
  const std::size_t cell = cell_index(r, c);
  return ColoredFrame::cells_look_same(frame.at(r, c), frame.color(r, c), characters_[cell], colors_[cell]);
}

bool ShownCells::shows_row(const ColoredFrame& frame, int r) const {
  if (frame.row(r) != row(r)) {
    return false;
  }
  const std::span<const std::uint8_t> now = frame.row_colors(r);
  // Equal text with equal colours settles it; only differing colours need the cell-by-cell test,
  // which may still judge the cells alike.
  if (std::ranges::equal(now, row_colors(r))) {
    return true;
  }
  for (int c = 0; c < FRAME_WIDTH; ++c) {
    if (!shows(frame, r, c)) {
      return false;
    }
  }
  return true;
}

void ShownCells::take(const ColoredFrame& frame, int r, int c, int count) {
  const auto from = static_cast<std::size_t>(c);
  const auto size = static_cast<std::size_t>(count);
  const std::string_view text = frame.row(r).substr(from, size);
  std::ranges::copy(text, characters_.begin() + static_cast<std::ptrdiff_t>(cell_index(r, c)));
  std::ranges::copy(frame.row_colors(r).subspan(from, size),
                    colors_.begin() + static_cast<std::ptrdiff_t>(cell_index(r, c)));
}

void ShownCells::take_in(const ColoredFrame& frame, int r, int c, int count, std::uint8_t color) {
  const std::string_view text = frame.row(r).substr(static_cast<std::size_t>(c), static_cast<std::size_t>(count));
  std::ranges::copy(text, characters_.begin() + static_cast<std::ptrdiff_t>(cell_index(r, c)));
  std::fill_n(colors_.begin() + static_cast<std::ptrdiff_t>(cell_index(r, c)), count, color);
}

}  // namespace textshow::play
