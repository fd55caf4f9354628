#pragma once

#include <string>

namespace textshow::play {

// Where a terminal's cursor stands, from 0 at the top-left corner. Column
// FRAME_WIDTH is the place after a character written in the last column:
// terminals keep the cursor on that last column then and wrap only on the
// next character, but they disagree on where a relative move from there
// lands, so only moves that set the column outright are made from it.
struct CursorPlace {
  int row = 0;
  int column = 0;

  friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

// A terminal's tab stops, every TAB_WIDTH columns from the first: a tab is
// the shortest move in a recording, two bytes, where it lands right.
inline constexpr int TAB_WIDTH = 8;

// The tabs that take the cursor from column `from` right to `stop`, a tab
// stop past it, both on the screen.
std::string tabs_to(int from, int stop);

// The sequence that puts the cursor at `to` wherever it stands: ESC[r;cH,
// shortened where the row or the column is the first.
std::string absolute_move(CursorPlace to);

// The shortest sequence that takes the cursor from `from` to `to`, both on
// the screen: the absolute move, or a move by rows (up, down, CR LF, to a row
// by its number) followed by one along the row (CR, left, right, tabs,
// backspaces, to a column by its number). A bare LF is never used: a
// terminal's line discipline turns it into CR LF on the way to the screen
// when a recording is played.
std::string shortest_move(CursorPlace from, CursorPlace to);

}  // namespace textshow::play
