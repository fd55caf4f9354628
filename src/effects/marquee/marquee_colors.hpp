#pragma once

#include <string_view>

#include "console/hue.hpp"
#include "effects/marquee/marquee_effect.hpp"

namespace textshow {

// The marquee draws its strips, its thin lines, in MARQUEE_STRIP_INK.
inline constexpr std::string_view MARQUEE_LINE_CHARACTERS{&MARQUEE_STRIP_INK, 1};

// The marquee in four regions from the top, each one hue: the upper strip in
// cyan, the upper text in yellow, the lower text in white, the lower strip
// in magenta; the blank margins take the hue of the strip beside them.
void color_marquee_row(std::string_view text, int row, RowHues hues);

}  // namespace textshow
