/*
 * Checks that shortest_move picks, between two cursor places given as zero-based row and column,
 * the control characters or escape sequence that cost the fewest bytes as a recording counts them.
 * It also checks that absolute_move writes a one-based cursor-position sequence and drops numbers
 * that are 1. Each table case carries a reason that is printed on failure.
 */
#include "play/cast/cursor_move.hpp"

#include <gtest/gtest.h>

#include "play/input/frame.hpp"

namespace textshow::play {
namespace {

struct MoveCase {
  CursorPlace from;
  CursorPlace to;
  // The exact bytes expected, empty when the cursor stays where it is.
  std::string_view move;
  std::string_view why;
};

// Sizes as a recording counts them: ESC takes six bytes, CR, LF, tab and
// backspace two.
constexpr MoveCase MOVES[] = {
    {{3, 10}, {3, 10}, "", "already there"},
    {{3, 10}, {3, 13}, "\x1b[3C", "right along the row"},
    {{3, 10}, {3, 9}, "\b", "one left: a backspace"},
    {{3, 10}, {3, 6}, "\b\b\b\b", "four left: backspaces as short as a count"},
    {{3, 10}, {3, 5}, "\x1b[6G", "five left: by number, as short as a count"},
    {{3, 10}, {3, 16}, "\t", "right onto a tab stop"},
    {{3, 10}, {3, 32}, "\t\t\t", "right across tab stops"},
    {{3, 10}, {3, 34}, "\x1b[35G", "past a tab stop: a count is shorter than tabs and a count"},
    {{3, 1}, {3, 72}, "\x1b[73G", "nine tabs are longer than a number"},
    {{3, 50}, {4, 8}, "\r\n\t", "the next row, on a tab stop"},
    {{3, FRAME_WIDTH}, {3, 96}, "\x1b[97G", "from past the last column, no tab"},
    {{3, 10}, {3, 0}, "\r", "to the row's start"},
    {{3, 10}, {4, 0}, "\r\n", "to the next row's start"},
    {{3, 10}, {5, 0}, "\r\n\r\n", "two rows down to the start"},
    {{3, 10}, {4, 10}, "\x1b[B", "straight down"},
    {{3, 10}, {4, 2}, "\x1b[5;3H", "the next row, further in"},
    {{3, 10}, {2, 10}, "\x1b[A", "straight up"},
    {{3, FRAME_WIDTH}, {4, 0}, "\r\n", "from past the last column"},
    {{3, FRAME_WIDTH}, {3, 97}, "\x1b[98G", "from past the last column, never relative"},
    {{3, FRAME_WIDTH}, {3, 5}, "\x1b[6G", "from past the last column, by number"},
    {{40, 7}, {0, 0}, "\x1b[H", "home"},
    {{40, 7}, {9, 0}, "\x1b[10H", "a row's start far up"},
    {{40, 70}, {9, 50}, "\x1b[10;51H", "far up and left"},
};

TEST(ShortestMove, TakesTheFewestRecordedBytes) {
  for (const MoveCase& c : MOVES) {
    // For {3, 10} to {3, 34}, "\x1b[35G" costs 6 + 4 = 10 bytes. Three tabs to column 32 (6 bytes)
    // followed by "\x1b[2C" (9 bytes) would cost 15.
    EXPECT_EQ(shortest_move(c.from, c.to), c.move) << c.why;
  }
}

TEST(AbsoluteMove, LeavesOutTheFirstRowAndColumn) {
  EXPECT_EQ(absolute_move({0, 0}), "\x1b[H");
  EXPECT_EQ(absolute_move({4, 0}), "\x1b[5H");
  // The row is written here as 1, since a column follows it.
  EXPECT_EQ(absolute_move({0, 4}), "\x1b[1;5H");
  EXPECT_EQ(absolute_move({FRAME_HEIGHT - 1, FRAME_WIDTH - 1}), "\x1b[50;100H");
}

}  // namespace
}  // namespace textshow::play
