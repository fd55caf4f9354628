/*
 * Keeps a frame's cells in one string, row after row, so each row is a FRAME_WIDTH slice from
 * cell_index(r, 0).
 */
#include "play/input/frame.hpp"

#include <algorithm>

#include "play/input/frame_cells.hpp"

namespace textshow::play {

Frame::Frame() : cells_(FRAME_CELLS, BLANK) {}

std::string_view Frame::row(int r) const {
  return std::string_view(cells_).substr(cell_index(r, 0), FRAME_WIDTH);
}

void Frame::set_row(int r, std::string_view text) {
  const std::string_view kept = text.substr(0, FRAME_WIDTH);
  const auto start = cells_.begin() + static_cast<std::ptrdiff_t>(cell_index(r, 0));
  const auto end = std::copy(kept.begin(), kept.end(), start);
  // Blanks the rest, so no old characters outlive a shorter row.
  std::fill(end, start + FRAME_WIDTH, BLANK);
}

}  // namespace textshow::play
