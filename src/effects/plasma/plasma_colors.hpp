#pragma once

#include <string_view>

#include "console/hue.hpp"

namespace textshow {

// Each of the plasma's characters in its own hue, from night blue at the
// blank level to sunlight at the peak; any other character is plain.
void color_plasma_row(std::string_view text, int row, RowHues hues);

}  // namespace textshow
