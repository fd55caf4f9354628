#include "play/cast/screen_changes.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>

#include "play/cast/asciicast_writer.hpp"

namespace textshow::play {

namespace {

// Colours are bytes.
constexpr int COLOR_COUNT = 256;

// The output of `count` cells of the frame's row from `at`, each character
// in its colour, `color` being the colour in force.
std::string cells_output(const ColoredFrame& frame, CursorPlace at, int count, int& color) {
  const std::string_view text =
      frame.row(at.row).substr(static_cast<std::size_t>(at.column), static_cast<std::size_t>(count));
  if (!frame.in_color()) {
    return std::string(text);
  }
  std::string out;
  append_colored(out, text, frame.row_colors(at.row).subspan(static_cast<std::size_t>(at.column), text.size()),
                 color);
  return out;
}

}  // namespace

std::string ScreenChanges::next(const ColoredFrame& frame) {
  std::string out;
  if (!frame.in_color() || !drawn_) {
    out = changed_cells(frame, PassOrder::READING);
  } else {
    // Where colours alternate, writing a colour at a time takes fewer colour
    // sequences at the price of more cursor moves: the shorter way is kept.
    // Which colour goes first decides which cells a pass may write over on
    // its way, to be set right by a later one: no order wins on every frame.
    const Screen before = screen_;
    out = changed_cells(frame, PassOrder::READING);
    Screen after = screen_;
    for (const PassOrder order : {PassOrder::FIRST_LEFT, PassOrder::MOST_CELLS_FIRST}) {
      screen_ = before;
      std::string by_color = changed_cells(frame, order);
      if (recorded_size(by_color) < recorded_size(out)) {
        out = std::move(by_color);
        after = screen_;
      }
    }
    screen_ = after;
  }
  drawn_ = true;
  return out;
}

bool ScreenChanges::differs(const ColoredFrame& frame, int r, int c) const {
  return !drawn_ || !screen_.cells.shows(frame, r, c);
}

bool ScreenChanges::row_differs(const ColoredFrame& frame, int r) const { return !screen_.cells.shows_row(frame, r); }

// Writes the cells that differ, in reading order, or else in passes over the
// frame, each writing the cells of one colour (and the blanks, which take
// any).
std::string ScreenChanges::changed_cells(const ColoredFrame& frame, PassOrder order) {
  std::string out;
  bool more = true;
  for (bool first = true; more; first = false) {
    more = false;
    const int color = order == PassOrder::READING ? NO_COLOR_SET : pass_color(frame, order, first);
    for (int r = 0; r < FRAME_HEIGHT; ++r) {
      if (drawn_ && !row_differs(frame, r)) {
        continue;
      }
      for (int c = 0; c < FRAME_WIDTH; ++c) {
        if (!differs(frame, r, c)) {
          continue;
        }
        if (color == NO_COLOR_SET || frame.at(r, c) == BLANK || frame.color(r, c) == color) {
          write_cell(out, frame, {r, c});
        } else {
          more = true;
        }
      }
    }
  }
  return out;
}

// The colour of the next pass: the one in force if a character left to write
// has it, or else that of the first character left; but by MOST_CELLS_FIRST,
// the first pass takes the colour with the most characters left: it may write
// over the most cells still to write on its way.
int ScreenChanges::pass_color(const ColoredFrame& frame, PassOrder order, bool first_pass) const {
  if (order == PassOrder::MOST_CELLS_FIRST && first_pass) {
    return most_left_color(frame);
  }
  int first = NO_COLOR_SET;
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    for (int c = 0; c < FRAME_WIDTH; ++c) {
      if (frame.at(r, c) == BLANK || !differs(frame, r, c)) {
        continue;
      }
      if (frame.color(r, c) == screen_.color) {
        return screen_.color;
      }
      if (first == NO_COLOR_SET) {
        first = frame.color(r, c);
      }
    }
  }
  return first;
}

// The colour with the most characters left to write; of colours as many, the
// lowest.
int ScreenChanges::most_left_color(const ColoredFrame& frame) const {
  std::array<int, COLOR_COUNT> left{};
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    for (int c = 0; c < FRAME_WIDTH; ++c) {
      if (frame.at(r, c) != BLANK && differs(frame, r, c)) {
        ++left[frame.color(r, c)];
      }
    }
  }
  const auto most = static_cast<std::size_t>(std::distance(left.begin(), std::max_element(left.begin(), left.end())));
  return left[most] > 0 ? static_cast<int>(most) : NO_COLOR_SET;
}

namespace {

// Where the cursor may start writing cells again on the way to `at`: where
// it stands, on the same row, or the start of the row, down by CR LFs.
struct RewriteStart {
  std::string move;
  int column;
};

std::optional<RewriteStart> rewrite_start(bool cursor_known, CursorPlace from, CursorPlace at) {
  if (!cursor_known || at.row < from.row || (at.row == from.row && from.column >= at.column)) {
    return std::nullopt;
  }
  if (at.row == from.row) {
    return RewriteStart{"", from.column};
  }
  std::string breaks;
  for (int r = from.row; r < at.row; ++r) {
    breaks += "\r\n";
  }
  return RewriteStart{breaks, 0};
}

}  // namespace

// Writes the cell at `at`, reaching it by the shortest move, or by writing
// the cells before it on its row again in the colour in force where that
// takes fewer bytes, from where the cursor stands or from a tab stop on the
// way (rows below reached by CR LF). Such a cell must show its character in
// that colour already, or be blank, or be one still to write: then it shows
// its character, its colour to be set when its turn comes.
void ScreenChanges::write_cell(std::string& out, const ColoredFrame& frame, CursorPlace at) {
  int color = screen_.color;
  std::string best = screen_.cursor_known ? shortest_move(screen_.cursor, at) : absolute_move(at);
  best += cells_output(frame, at, 1, color);
  int rewrite_from = at.column;
  if (const auto base = rewrite_start(screen_.cursor_known, screen_.cursor, at)) {
    for (int start = base->column; start < at.column; start = (start / TAB_WIDTH + 1) * TAB_WIDTH) {
      const int gap = at.column - start;
      if (static_cast<std::size_t>(gap) >= recorded_size(best) || !may_write_over(frame, {at.row, start}, gap)) {
        continue;
      }
      std::string rewritten = base->move + tabs_to(base->column, start);
      rewritten += frame.row(at.row).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(gap));
      int rewritten_color = screen_.color;
      rewritten += cells_output(frame, at, 1, rewritten_color);
      if (recorded_size(rewritten) <= recorded_size(best)) {
        best = std::move(rewritten);
        color = rewritten_color;
        rewrite_from = start;
      }
    }
  }
  out += best;
  if (rewrite_from < at.column && frame.in_color()) {
    screen_.cells.take_in(frame, at.row, rewrite_from, at.column - rewrite_from,
                          static_cast<std::uint8_t>(screen_.color));
  } else if (rewrite_from < at.column) {
    screen_.cells.take(frame, at.row, rewrite_from, at.column - rewrite_from);
  }
  screen_.color = color;
  take_cells(frame, at, 1);
}

// Whether the `count` cells from `at` may be written again in the colour in
// force, as write_cell says.
bool ScreenChanges::may_write_over(const ColoredFrame& frame, CursorPlace at, int count) const {
  if (!frame.in_color()) {
    return true;
  }
  for (int c = at.column; c < at.column + count; ++c) {
    if (frame.at(at.row, c) == BLANK) {
      continue;
    }
    if (screen_.color == NO_COLOR_SET) {
      return false;
    }
    if (!differs(frame, at.row, c) && frame.color(at.row, c) != screen_.color) {
      return false;
    }
  }
  return true;
}

// The `count` cells from `at` show the frame's now, and the cursor stands
// after them.
void ScreenChanges::take_cells(const ColoredFrame& frame, CursorPlace at, int count) {
  screen_.cells.take(frame, at.row, at.column, count);
  screen_.cursor = {at.row, at.column + count};
  screen_.cursor_known = true;
}

}  // namespace textshow::play
