#pragma once

#include "console/frame_size.hpp"

namespace textshow::play {

// The SVG's grid in user units (pixels at its natural size): a cell of
// SVG_CELL_WIDTH × SVG_CELL_HEIGHT, with text of SVG_FONT_SIZE in
// SVG_FONTS, standing on a baseline SVG_BASELINE below the top of its cell.
// Each of the fonts named sets its characters 0.6 em apart (DejaVu Sans Mono
// 1233/2048 em, which the size makes exactly a cell): the characters keep
// their cells as they are, with no stretching, which cost a browser most of
// the time it spent drawing the SVG. Between them the fonts cover Linux,
// macOS and Windows; another monospace font may set a row wider or
// narrower.
inline constexpr int SVG_CELL_WIDTH = 8;
inline constexpr int SVG_CELL_HEIGHT = 16;
inline constexpr double SVG_FONT_SIZE = 13.288;
inline constexpr char SVG_FONTS[] = "'DejaVu Sans Mono',Menlo,'Liberation Mono','Courier New',monospace";
inline constexpr int SVG_BASELINE = 12;
inline constexpr int SVG_WIDTH = FRAME_WIDTH * SVG_CELL_WIDTH;
inline constexpr int SVG_HEIGHT = FRAME_HEIGHT * SVG_CELL_HEIGHT;

}  // namespace textshow::play
