/*
 * Checks the tunnel geometry at marked positions, the radius as a whole square root at every
 * position, and the records tunnel_cell gives. It then checks the table build_tunnel_table fills:
 * rows stored from the bottom, each from its right end and followed by an all-zero end-of-row
 * record, with one loading-bar frame drawn for each row, 50 in all.
 */
#include "effects/tunnel/tunnel_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "effects/loading_bar/loading_bar.hpp"
#include "support/capture.hpp"
#include "support/show_stream.hpp"

namespace textshow {
namespace {

using testing::Capture;

struct PositionCase {
  int x;
  int y;
  int radius;
  int depth;
  int angle;
};

// The centre belongs to the upper left; the right half of the centre row to the upper right.
constexpr PositionCase POSITION_CASES[] = {
    {100, 50, 57, 4, 10}, {50, 25, 1, 201, 41}, {49, 25, 2, 101, 41},
    {51, 25, 2, 101, 80}, {50, 50, 26, 8, 20},  {90, 25, 41, 5, 80},
};

TEST(TunnelTable, RadiusDepthAndAngleOfTheMarkedPositions) {
  for (const auto& c : POSITION_CASES) {
    EXPECT_EQ(tunnel_radius(c.x, c.y), c.radius) << "(" << c.x << ", " << c.y << ")";
    EXPECT_EQ(tunnel_depth(c.x, c.y), c.depth) << "(" << c.x << ", " << c.y << ")";
    EXPECT_EQ(tunnel_angle(c.x, c.y), c.angle) << "(" << c.x << ", " << c.y << ")";
  }
}

// The radius is the whole square root of (dx + 1)² + (dy + 1)², here held to
// it by whole numbers alone, at every position of the screen.
TEST(TunnelTable, RadiusIsTheWholeSquareRootAtEveryPosition) {
  for (int y = 1; y <= FRAME_HEIGHT; ++y) {
    for (int x = 1; x <= FRAME_WIDTH; ++x) {
      // The offsets are taken from the centre, plus one. (50, 25) gives dx = dy = 1 and radius 1,
      // and (100, 50) gives 51² + 26² = 3277, whose whole square root is 57, as 3249 ≤ 3277 <
      // 3364.
      const int dx = std::abs(x - TUNNEL_CENTER_X) + 1;
      const int dy = std::abs(y - TUNNEL_CENTER_Y) + 1;
      const int squared = (dx * dx) + (dy * dy);
      const int radius = tunnel_radius(x, y);
      ASSERT_TRUE(radius * radius <= squared && squared < (radius + 1) * (radius + 1))
          << "(" << x << ", " << y << "): " << radius;
    }
  }
}

struct RecordCase {
  int x;
  int y;
  TunnelCell record;
};

// In these cases each phase is the value mod 6 plus one: depth 201 gives 4 and angle 41 gives 6.
// Shade is 2 where floor(depth / 6) + floor(angle / 6) is odd, otherwise 1: at (49, 25), 16 + 6 =
// 22 gives 1.
constexpr RecordCase RECORD_CASES[] = {
    {100, 50, {2, 5, 5, 0}},
    {50, 25, {2, 4, 6, 0}},
    {49, 25, {1, 6, 6, 0}},
    {51, 25, {2, 6, 3, 0}},
};

TEST(TunnelTable, RecordsOfTheMarkedPositions) {
  for (const auto& c : RECORD_CASES) {
    const TunnelCell got = tunnel_cell(c.x, c.y);
    EXPECT_EQ(got.shade, c.record.shade) << "(" << c.x << ", " << c.y << ")";
    EXPECT_EQ(got.depth_phase, c.record.depth_phase) << "(" << c.x << ", " << c.y << ")";
    EXPECT_EQ(got.angle_phase, c.record.angle_phase) << "(" << c.x << ", " << c.y << ")";
    EXPECT_EQ(got.out_char, 0) << "(" << c.x << ", " << c.y << ")";
  }
}

class BuiltTunnelTable : public ::testing::Test {
 protected:
  void SetUp() override {
    Capture capture;
    build_tunnel_table(capture.console(), table);
    loading_frames = capture.bytes();
  }
  TunnelTable table{};
  std::string loading_frames;
};

// No cell record is all zero, since a cell's shade is 1 or 2, so an all-zero record can only mark
// the end of a row.
bool is_end_of_row(const TunnelCell& cell) {
  return cell.shade == 0 && cell.depth_phase == 0 && cell.angle_phase == 0 && cell.out_char == 0;
}

TEST_F(BuiltTunnelTable, StoresTheRowsFromTheBottomEachFromItsRightEnd) {
  for (int y = FRAME_HEIGHT; y >= 1; --y) {
    // Each row takes TUNNEL_ROW_RECORDS records, its 100 cells and then the end marker; cell (x,
    // y) sits at row_start + 100 − x, so (100, 50) is record 0.
    const int row_start = (FRAME_HEIGHT - y) * TUNNEL_ROW_RECORDS;
    for (int x = FRAME_WIDTH; x >= 1; --x) {
      const TunnelCell& got = table[row_start + FRAME_WIDTH - x];
      const TunnelCell want = tunnel_cell(x, y);
      ASSERT_TRUE(got.shade == want.shade && got.depth_phase == want.depth_phase &&
                  got.angle_phase == want.angle_phase && got.out_char == 0)
          << "(" << x << ", " << y << ")";
    }
    // The message gives the end marker's number counted from 1.
    EXPECT_TRUE(is_end_of_row(table[row_start + FRAME_WIDTH])) << "record " << row_start + 101;
  }
}

TEST_F(BuiltTunnelTable, HoldsFiftyEndsOfRowAndTheCountedShades) {
  // The two shade counts add up to 5000, so every screen cell has shade 1 or 2.
  EXPECT_EQ(std::ranges::count_if(table, is_end_of_row), 50);
  EXPECT_EQ(std::ranges::count(table, std::uint8_t{2}, &TunnelCell::shade), 2603);
  EXPECT_EQ(std::ranges::count(table, std::uint8_t{1}, &TunnelCell::shade), 2397);
}

TEST_F(BuiltTunnelTable, ShowsOneLoadingBarFrameAfterEveryRow) {
  Capture expected;
  // The bar is drawn with a rows-left count going from LOADING_FRAMES down to 1.
  for (int rows_left = LOADING_FRAMES; rows_left != 0; --rows_left) {
    draw_loading_bar(expected.console(), rows_left);
  }
  // 255000 bytes is 50 frames of 5100, one for each screen row.
  EXPECT_EQ(loading_frames.size(), 255'000U);
  EXPECT_TRUE(testing::same_stream(loading_frames, expected.bytes(), testing::stage_offset("tunnel loading")));
}

}  // namespace
}  // namespace textshow
