#include "play/cast/cursor_move.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "play/cast/asciicast_writer.hpp"
#include "play/input/frame.hpp"

namespace textshow::play {

namespace {

constexpr std::string_view CSI = "\x1b[";
constexpr std::string_view CARRIAGE_RETURN = "\r";
constexpr std::string_view ROW_BREAK = "\r\n";
constexpr char BACKSPACE = '\b';

// CSI n `final`, the count left out where it is 1, as terminals take it.
std::string counted(int n, char final) {
  std::string sequence(CSI);
  if (n != 1) {
    sequence += std::to_string(n);
  }
  sequence += final;
  return sequence;
}

// Keeps in `best` the one of it and `other` that takes fewer bytes in the
// recording, the first of two as short.
void keep_shorter(std::string& best, std::string other) {
  if (recorded_size(other) < recorded_size(best)) {
    best = std::move(other);
  }
}

// A way down or up to the target row, and the column it leaves the cursor in.
struct RowMove {
  std::string sequence;
  int column;
};

std::vector<RowMove> row_moves(CursorPlace from, int row) {
  const int rows = row - from.row;
  std::vector<RowMove> moves;
  if (rows == 0) {
    moves.push_back({"", from.column});
  } else if (rows < 0) {
    moves.push_back({counted(-rows, 'A'), from.column});
  } else {
    moves.push_back({counted(rows, 'B'), from.column});
    std::string breaks;
    for (int k = 0; k < rows; ++k) {
      breaks += ROW_BREAK;
    }
    moves.push_back({breaks, 0});
  }
  moves.push_back({counted(row + 1, 'd'), from.column});
  return moves;
}

// Right from `from`, on the screen, to `to`: by a count, or by tabs where
// `to` is a tab stop (a tab and a count never beat a column number).
std::string right_move(int from, int to) {
  std::string best = counted(to - from, 'C');
  if (to % TAB_WIDTH == 0) {
    keep_shorter(best, tabs_to(from, to));
  }
  return best;
}

// Left from `from`, on the screen, to `to`: by a count, or by backspaces,
// which a recording holds in two bytes each.
std::string left_move(int from, int to) {
  std::string best = counted(from - to, 'D');
  keep_shorter(best, std::string(static_cast<std::size_t>(from - to), BACKSPACE));
  return best;
}

std::string column_move(int from, int to) {
  if (from == to) {
    return "";
  }
  if (to == 0) {
    return std::string(CARRIAGE_RETURN);
  }
  std::string best = counted(to + 1, 'G');
  std::string from_start(CARRIAGE_RETURN);
  from_start += right_move(0, to);
  keep_shorter(best, from_start);
  if (from < FRAME_WIDTH) {
    keep_shorter(best, to > from ? right_move(from, to) : left_move(from, to));
  }
  return best;
}

}  // namespace

std::string tabs_to(int from, int stop) {
  const int tabs = (stop / TAB_WIDTH) - (from / TAB_WIDTH);
  return std::string(static_cast<std::size_t>(std::max(tabs, 0)), '\t');
}

std::string absolute_move(CursorPlace to) {
  std::string sequence(CSI);
  if (to.row != 0 || to.column != 0) {
    sequence += std::to_string(to.row + 1);
  }
  if (to.column != 0) {
    sequence += ';' + std::to_string(to.column + 1);
  }
  sequence += 'H';
  return sequence;
}

std::string shortest_move(CursorPlace from, CursorPlace to) {
  if (from == to) {
    return "";
  }
  std::string best = absolute_move(to);
  for (const RowMove& rows : row_moves(from, to.row)) {
    std::string move = rows.sequence;
    move += column_move(rows.column, to.column);
    keep_shorter(best, std::move(move));
  }
  return best;
}

}  // namespace textshow::play
