#pragma once

#include <string_view>

#include "console/hue.hpp"

namespace textshow {

// A rainbow down the stripes, a row at a time.
void color_stripe_row(std::string_view text, int row, RowHues hues);

}  // namespace textshow
