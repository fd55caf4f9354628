#pragma once

#include "console/frame_size.hpp"

namespace textshow::play {

// The SVG's grid in user units (pixels at its natural size): a cell of
// SVG_CELL_WIDTH × SVG_CELL_HEIGHT, with text of SVG_FONT_SIZE, whose
// characters are as wide as a cell in DejaVu Sans Mono, standing on a
// baseline SVG_BASELINE below the top of its cell.
inline constexpr int SVG_CELL_WIDTH = 8;
inline constexpr int SVG_CELL_HEIGHT = 16;
inline constexpr double SVG_FONT_SIZE = 13.3;
inline constexpr int SVG_BASELINE = 12;
inline constexpr int SVG_WIDTH = FRAME_WIDTH * SVG_CELL_WIDTH;
inline constexpr int SVG_HEIGHT = FRAME_HEIGHT * SVG_CELL_HEIGHT;

}  // namespace textshow::play
