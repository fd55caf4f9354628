#include "play/cast/cursor_move.hpp"

#include <gtest/gtest.h>

#include "play/input/frame.hpp"

namespace textshow::play {
namespace {

struct MoveCase {
  CursorPlace from;
  CursorPlace to;
  std::string_view move;
  std::string_view why;
};

// Sizes as a recording counts them: ESC takes six bytes, CR and LF two.
constexpr MoveCase MOVES[] = {
    {{3, 10}, {3, 10}, "", "already there"},
    {{3, 10}, {3, 13}, "\x1b[3C", "right along the row"},
    {{3, 10}, {3, 9}, "\x1b[D", "one left, count left out"},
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
    EXPECT_EQ(shortest_move(c.from, c.to), c.move) << c.why;
  }
}

TEST(AbsoluteMove, LeavesOutTheFirstRowAndColumn) {
  EXPECT_EQ(absolute_move({0, 0}), "\x1b[H");
  EXPECT_EQ(absolute_move({4, 0}), "\x1b[5H");
  EXPECT_EQ(absolute_move({0, 4}), "\x1b[1;5H");
  EXPECT_EQ(absolute_move({FRAME_HEIGHT - 1, FRAME_WIDTH - 1}), "\x1b[50;100H");
}

}  // namespace
}  // namespace textshow::play
