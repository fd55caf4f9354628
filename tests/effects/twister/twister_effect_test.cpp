/*
 * Plays the twister and checks every row: exactly three '#' edges that never touch, faces of '"'
 * or spaces between them, and everything inside columns 33 to 73. The show must cycle through 25
 * different frames, and its widest face must equal TWISTER_WIDEST_FACE.
 */
#include "effects/twister/twister_effect.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/capture.hpp"

namespace textshow {
namespace {

using testing::Capture;
using testing::frame_of;
using testing::row_of;

std::string run(char c, int n) { return std::string(n, c); }

class TwisterPlayed : public ::testing::Test {
 protected:
  void SetUp() override {
    Capture capture;
    TwisterEffect{}.play(capture.console());
    show = capture.bytes();
  }
  std::string show;
};

TEST_F(TwisterPlayed, TopRowOfTheFirstFrame) {
  const std::string face_a = run(' ', 6) + run('"', 7) + run(' ', 7) + run('"', 6);
  const std::string face_b = run(' ', 3) + run('"', 4) + run(' ', 4) + run('"', 1);
  // 32 spaces, an edge, a 26-wide face, an edge, a 12-wide face, an edge and 27 spaces make up the
  // 100 columns.
  EXPECT_EQ(row_of(frame_of(show, 0), 1),
            run(' ', 32) + "#" + face_a + "#" + face_b + "#" + run(' ', 27));
}

TEST_F(TwisterPlayed, BottomRowAtBaseAngle113HasAOneCharacterFaceOfTheOtherFill) {
  // frame_counter 12 is the 39th frame of a cycle; the bottom band's fill is a space.
  const std::string_view row = row_of(frame_of(show, 38), FRAME_HEIGHT);
  // Edges at columns 36, 66 and 68 counting from 0 leave the second face a single '"' at column
  // 67.
  EXPECT_EQ(row.find('#'), 36U);
  EXPECT_EQ(row.find('#', 37), 66U);
  EXPECT_EQ(row.find('#', 67), 68U);
  EXPECT_EQ(row[67], '"');
  EXPECT_EQ(row.substr(69), run(' ', 31));
}

TEST_F(TwisterPlayed, EveryRowHasThreeSeparateEdges) {
  for (std::size_t at = 0; at < show.size(); at += ROW_BYTES) {
    const std::string_view row = std::string_view(show).substr(at, FRAME_WIDTH);
    ASSERT_EQ(row.find_first_not_of("# \""), std::string_view::npos) << "at byte " << at;
    ASSERT_EQ(std::ranges::count(row, '#'), 3) << "at byte " << at;
    ASSERT_EQ(row.find("##"), std::string_view::npos) << "at byte " << at;
    // Counting from 0, no edge stands left of column 32 or right of column 72.
    ASSERT_GE(row.find('#'), 32U) << "at byte " << at;
    ASSERT_LE(row.rfind('#'), 72U) << "at byte " << at;
  }
}

TEST_F(TwisterPlayed, ShowsTwentyFiveDifferentFramesEightTimesOver) {
  for (int f = 0; f + 25 < TWISTER_FRAMES; ++f) {
    ASSERT_TRUE(frame_of(show, f) == frame_of(show, f + 25)) << "frame " << f;
  }
  // Every pair among the first 25 frames is compared, so no picture repeats inside a cycle.
  for (int f = 0; f < 25; ++f) {
    for (int g = f + 1; g < 25; ++g) {
      EXPECT_FALSE(frame_of(show, f) == frame_of(show, g)) << "frames " << f << " and " << g;
    }
  }
}

// The widest face is what the player's colours are graded over.
TEST_F(TwisterPlayed, FacesReachTheWidestFaceAndNoFurther) {
  int widest = 0;
  for (std::size_t at = 0; at < show.size(); at += ROW_BYTES) {
    const std::string_view row = std::string_view(show).substr(at, FRAME_WIDTH);
    const std::size_t left = row.find(TWISTER_EDGE);
    const std::size_t middle = row.find(TWISTER_EDGE, left + 1);
    const std::size_t right = row.find(TWISTER_EDGE, middle + 1);
    ASSERT_NE(right, std::string_view::npos) << "at byte " << at;
    // A face's width is the gap between two edges minus one; with fewer than three edges the
    // search for the right edge returns npos, and the assert above stops the test.
    widest = std::max({widest, static_cast<int>(middle - left) - 1, static_cast<int>(right - middle) - 1});
  }
  EXPECT_EQ(widest, TWISTER_WIDEST_FACE);
}

}  // namespace
}  // namespace textshow
