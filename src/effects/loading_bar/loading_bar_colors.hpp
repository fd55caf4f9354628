#pragma once

#include <string_view>

#include "console/hue.hpp"
#include "effects/loading_bar/loading_bar.hpp"

namespace textshow {

// The loading bar is a thin line of LOADING_BAR_INK.
inline constexpr std::string_view LOADING_BAR_LINE_CHARACTERS{&LOADING_BAR_INK, 1};

// The loading bar goes from red to green as it grows, a column at a time.
void color_loading_bar_row(std::string_view text, int row, RowHues hues);

}  // namespace textshow
