#pragma once

#include <cstddef>

#include "console/frame_size.hpp"

namespace textshow::play {

// How many cells a frame has.
inline constexpr std::size_t FRAME_CELLS = static_cast<std::size_t>(FRAME_WIDTH) * FRAME_HEIGHT;

// The character of a cell that shows nothing. A blank has no ink, so it shows
// no colour either: its colour never counts.
inline constexpr char BLANK = ' ';

// The place of the cell in row r, column c (counted from 0 at the top left)
// among the cells of a frame, row by row from the top.
constexpr std::size_t cell_index(int r, int c) {
  return (static_cast<std::size_t>(r) * FRAME_WIDTH) + static_cast<std::size_t>(c);
}

}  // namespace textshow::play
