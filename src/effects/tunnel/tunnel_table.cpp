/*
 * Maps each screen position to tunnel coordinates, which are a depth from the radius and an angle
 * from the slope. It then packs the checkerboard square into a record and fills the table row by
 * row.
 */
#include "effects/tunnel/tunnel_table.hpp"

#include <cmath>
#include <cstdlib>

#include "effects/loading_bar/loading_bar.hpp"

namespace textshow {

// Within a quadrant the angle follows the slope dy / dx, steeper slopes giving larger angles.
int tunnel_angle(int x, int y) {
  const int dx = std::abs(x - TUNNEL_CENTER_X);
  const int dy = std::abs(y - TUNNEL_CENTER_Y);
  const int slope_index = 10 * dy / (dx + 1);
  // A level offset (slope_index 0) gives quadrant_angle 1. Straight down from the centre (dx 0, dy
  // 24) gives slope_index 240, and 41 − 200 / 245 = 41.
  const int quadrant_angle = 41 - 200 / (slope_index + 5);
  const bool right = x > TUNNEL_CENTER_X;  // the centre column and row count as left and above
  const bool below = y > TUNNEL_CENTER_Y;
  int sector_angle = 0;
  if (below) {
    sector_angle = right ? quadrant_angle : 80 - quadrant_angle;
  } else {
    sector_angle = right ? 160 - quadrant_angle : 80 + quadrant_angle;
  }
  // For x 60 and y 35, dx = dy = 10, so slope_index is 9 and quadrant_angle is 27. Below-right
  // keeps 27, so the angle is 27 / 2 + 1 = 14.
  return sector_angle / 2 + 1;
}

int tunnel_radius(int x, int y) {
  const int dx = std::abs(x - TUNNEL_CENTER_X);
  const int dy = std::abs(y - TUNNEL_CENTER_Y);
  const int squared = (dx + 1) * (dx + 1) + (dy + 1) * (dy + 1);
  return static_cast<int>(std::sqrt(squared));  // exact for these sizes
}

// Adding 1 to dx and dy keeps the radius at least 1, so this never divides by zero. The centre
// gives 200 / 1 + 1 = 201.
int tunnel_depth(int x, int y) { return 200 / tunnel_radius(x, y) + 1; }

TunnelCell tunnel_cell(int x, int y) {
  const int depth = tunnel_depth(x, y);
  const int angle = tunnel_angle(x, y);
  // The shade alternates across each CHECKER_SIZE-wide step of depth or angle. For example, depth
  // 201 and angle 14 give (33 + 2) % 2 + 1 = 2.
  return {
      .shade = static_cast<std::uint8_t>(1 + (depth / CHECKER_SIZE + angle / CHECKER_SIZE) % 2),
      .depth_phase = static_cast<std::uint8_t>(depth % CHECKER_SIZE + 1),
      .angle_phase = static_cast<std::uint8_t>(angle % CHECKER_SIZE + 1),
      .out_char = 0,
  };
}

void build_tunnel_table(const Console& console, TunnelTable& table) {
  // There are 50 rows of 100 cells plus one END_OF_ROW each, which makes exactly TUNNEL_RECORDS
  // writes.
  TunnelCell* record = table.data();
  for (int rows_left = FRAME_HEIGHT; rows_left != 0; --rows_left) {
    for (int x = FRAME_WIDTH; x >= 1; --x) {
      *record++ = tunnel_cell(x, rows_left);
    }
    *record++ = END_OF_ROW;
    draw_loading_bar(console, rows_left);
  }
}

}  // namespace textshow
