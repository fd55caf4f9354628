/*
 * Gives every column of a row a single hue, picked from the 30-entry RAINBOW by the row's position
 * down the frame. The row's text plays no part, so the colours stay fixed while the stripes slide.
 */
#include "effects/stripes/stripe_colors.hpp"

#include <algorithm>

namespace textshow {

namespace {

constexpr Hue RAINBOW[] = {
    {1, 196}, {1, 202}, {3, 208}, {3, 214}, {3, 220}, {3, 226}, {2, 190}, {2, 154}, {2, 118}, {2, 82},
    {2, 46},  {2, 47},  {6, 48},  {6, 49},  {6, 50},  {6, 51},  {6, 45},  {6, 39},  {4, 33},  {4, 27},
    {4, 21},  {4, 57},  {5, 93},  {5, 129}, {5, 165}, {5, 201}, {5, 200}, {5, 199}, {1, 198}, {1, 197},
};

}  // namespace

void color_stripe_row(std::string_view /*text*/, int row, RowHues hues) {
  std::ranges::fill(hues, along(RAINBOW, row, FRAME_HEIGHT));
}

}  // namespace textshow
