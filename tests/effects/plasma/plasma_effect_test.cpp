/*
 * Builds the plasma table, keeping a copy as built, then plays the effect over it and checks the
 * frames. The checks cover the mapping from table values to palette characters, a cycle of 13
 * different pictures, the set of characters drawn, and a table that is all zero once play ends.
 */
#include "effects/plasma/plasma_effect.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/capture.hpp"

namespace textshow {
namespace {

using testing::Capture;
using testing::frame_of;
using testing::row_of;

class PlasmaPlayed : public ::testing::Test {
 protected:
  void SetUp() override {
    Capture loading;
    build_plasma_table(loading.console(), table);
    // The copy is taken before play, because play steps the table and then clears it.
    built = table;
    Capture capture;
    PlasmaEffect{.table = table}.play(capture.console());
    show = capture.bytes();
  }
  PlasmaTable table{};
  PlasmaTable built{};
  std::string show;
};

TEST_F(PlasmaPlayed, FirstFrameShowsTheTableSteppedOnce) {
  // Frame 0 already shows the table after one step, not as built.
  EXPECT_EQ(row_of(frame_of(show, 0), 1).substr(0, 20), "C####AA####CCX,''   ");
}

TEST_F(PlasmaPlayed, FrameTwelveShowsTheTableAsBuilt) {
  // The palette is indexed by table value minus one, so values 1 to 13 map to its 13 characters;
  // value 1 draws a space.
  const std::string palette = " ',XC##ACX,' ";
  const std::string_view frame = frame_of(show, 12);
  for (int y = 0; y < FRAME_HEIGHT; ++y) {
    for (int x = 0; x < FRAME_WIDTH; ++x) {
      ASSERT_EQ(row_of(frame, y + 1)[x], palette[built[y][x] - 1]) << "row " << y << ", column " << x;
    }
  }
}

TEST_F(PlasmaPlayed, RepeatsEveryThirteenFramesWithThirteenDifferentPictures) {
  // 765000 bytes is 150 frames of 5100 bytes.
  ASSERT_EQ(show.size(), 765'000U);
  for (int f = 0; f + 13 < PLASMA_FRAMES; ++f) {
    ASSERT_TRUE(frame_of(show, f) == frame_of(show, f + 13)) << "frame " << f;
  }
  // Frames 1 to 12 are only compared with frame 0.
  for (int f = 1; f < 13; ++f) {
    EXPECT_FALSE(frame_of(show, 0) == frame_of(show, f)) << "frame " << f;
  }
}

TEST_F(PlasmaPlayed, DrawsOnlyPaletteCharacters) {
  for (std::size_t at = 0; at < show.size(); at += ROW_BYTES) {
    const std::string_view row = std::string_view(show).substr(at, FRAME_WIDTH);
    ASSERT_EQ(row.find_first_not_of(" ',XC#A"), std::string_view::npos) << "at byte " << at;
  }
}

TEST_F(PlasmaPlayed, ClearsItsTableWhenItEnds) { EXPECT_TRUE(table == PlasmaTable{}); }

}  // namespace
}  // namespace textshow
