#include "effects/marquee/marquee_colors.hpp"

#include <algorithm>
#include <iterator>

namespace textshow {

namespace {

// The marquee from the top: the upper strip with the blank rows above it, the
// two text bands, the lower strip with the blank rows below it. Each region
// ends before the row given.
struct Region {
  int end_row;
  Hue hue;
};
constexpr int UPPER_BAND_ROW = MARQUEE_MARGIN_ROWS + MARQUEE_STRIP_ROWS;
constexpr Region MARQUEE_REGIONS[] = {
    {UPPER_BAND_ROW, {6, 45}},                          // upper strip: cyan
    {UPPER_BAND_ROW + MARQUEE_BAND_ROWS, {3, 226}},     // upper text: yellow
    {UPPER_BAND_ROW + (2 * MARQUEE_BAND_ROWS), WHITE},  // lower text
    {FRAME_HEIGHT, {5, 201}},                           // lower strip: magenta
};

}  // namespace

void color_marquee_row(std::string_view /*text*/, int row, RowHues hues) {
  const Region* region = std::find_if(std::begin(MARQUEE_REGIONS), std::end(MARQUEE_REGIONS),
                                      [row](const Region& region) { return row < region.end_row; });
  std::ranges::fill(hues, region->hue);
}

}  // namespace textshow
