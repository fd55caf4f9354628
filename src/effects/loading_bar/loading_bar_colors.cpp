/*
 * Gives each column a hue picked by its position along PROGRESS. The row and its text are ignored,
 * so every row gets the same colouring.
 */
#include "effects/loading_bar/loading_bar_colors.hpp"

#include <cstddef>

namespace textshow {

namespace {

constexpr Hue PROGRESS[] = {
    {1, 196}, {1, 202}, {1, 208}, {3, 214}, {3, 220}, {3, 226}, {3, 190}, {2, 154}, {2, 118}, {2, 82}, {2, 46},
};

}  // namespace

void color_loading_bar_row(std::string_view /*text*/, int /*row*/, RowHues hues) {
  for (int c = 0; c < FRAME_WIDTH; ++c) {
    hues[static_cast<std::size_t>(c)] = along(PROGRESS, c, FRAME_WIDTH);
  }
}

}  // namespace textshow
