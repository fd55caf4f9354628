#pragma once

#include <ostream>

#include "play/colors/colored_frame.hpp"

namespace textshow::play {

// Writes the colours of `frame` as a layer over its rows, which are drawn in
// white: for each colour, one <path> of the cells' rectangles in that colour,
// all multiplied into what lies below, so that white text takes the colour
// and the black between the characters stays black. The picture under it must
// stand in a group of its own over black. A browser draws a path of any
// number of rectangles at about the cost of one piece of text, where a row
// in the colours of its cells took a piece for each colour.
void write_color_layer(std::ostream& out, const ColoredFrame& frame);

}  // namespace textshow::play
