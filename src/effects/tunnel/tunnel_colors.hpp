#pragma once

#include <string_view>

#include "console/hue.hpp"

namespace textshow {

// The tunnel's rings, from deep blue in its centre to white at its mouth,
// by the tunnel's radius at each screen position: they stay where they are
// while the checkerboard streams through them.
void color_tunnel_row(std::string_view text, int row, RowHues hues);

}  // namespace textshow
