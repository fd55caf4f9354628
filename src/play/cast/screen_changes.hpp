#pragma once

#include <string>
#include <string_view>

#include "play/cast/cursor_move.hpp"
#include "play/colors/color_sequences.hpp"
#include "play/colors/colored_frame.hpp"
#include "play/colors/shown_cells.hpp"

namespace textshow::play {

// The screen of a FRAME_WIDTH × FRAME_HEIGHT terminal as a recording has left
// it, characters and colours, with its cursor and the colour in force; it
// writes the output that takes that screen to the next frame, so that a
// recording holds only what changed.
class ScreenChanges {
 public:
  // The output that shows `frame` in its colours (plain, without any colour
  // sequence, in MONOCHROME), after which this holds it as the screen. The
  // first frame is drawn whole from the top-left corner, rows joined by
  // CR LF; later ones by the cells that differ, each reached by the shortest
  // cursor move, or by writing again the few cells before it where that is
  // shorter. A colour is set only for a character whose colour differs from
  // the one in force; a blank shows no colour, so its colour never counts.
  // Empty for a frame that changes nothing.
  std::string next(const ColoredFrame& frame);

 private:
  // What the terminal shows, and where its cursor stands.
  struct Screen {
    ShownCells cells;
    bool cursor_known = false;
    CursorPlace cursor;
    // The colour in force.
    int color = NO_COLOR_SET;
  };

  bool differs(const ColoredFrame& frame, int r, int c) const;
  bool row_differs(const ColoredFrame& frame, int r) const;
  // The order of the cells written: reading order, or in passes of a colour
  // each, chosen as pass_color says.
  enum class PassOrder { READING, FIRST_LEFT, MOST_CELLS_FIRST };

  std::string changed_cells(const ColoredFrame& frame, PassOrder order);
  int pass_color(const ColoredFrame& frame, PassOrder order, bool first_pass) const;
  int most_left_color(const ColoredFrame& frame) const;
  void write_cell(std::string& out, const ColoredFrame& frame, CursorPlace at);
  bool may_write_over(const ColoredFrame& frame, CursorPlace at, int count) const;
  void take_cells(const ColoredFrame& frame, CursorPlace at, int count);

  Screen screen_;
  bool drawn_ = false;
};

}  // namespace textshow::play
