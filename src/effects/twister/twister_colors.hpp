#pragma once

#include <string_view>

#include "console/hue.hpp"
#include "effects/twister/twister_effect.hpp"

namespace textshow {

// The twister draws its edges, its thin lines, in TWISTER_EDGE.
inline constexpr std::string_view TWISTER_LINE_CHARACTERS{&TWISTER_EDGE, 1};

// The edges, and the blank on either side of the bar, in white; each face
// between two edges in the colour of its side, the left one warm and the
// right one cool, the brighter the wider it is, that is the more it faces
// the viewer.
void color_twister_row(std::string_view text, int row, RowHues hues);

}  // namespace textshow
