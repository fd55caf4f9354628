#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "play/colors/colored_frame.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/terminal/block_characters.hpp"
#include "play/terminal/frame_scaler.hpp"

namespace textshow::play {

// Where a frame drawn in block characters stands on a terminal of `lines` ×
// `columns` too small for it, and how large it is: every line, and every
// column up to twice as wide as the frame's own proportions (two columns to
// a row), since width is what a small terminal has to spare and the dots
// it adds keep the shapes apart. None where the terminal holds the frame
// at 1:1 or has fewer than MIN_SCALED_ROWS lines to draw it in.
std::optional<ScaledView> block_view(int lines, int columns);

// The rows of a frame that are drawn in block characters: from its first
// row with ink to its last, where that leaves out blank rows, so that the
// dots go where there is something to draw; but at least half the frame,
// centred on the ink, and the whole frame where it has no ink.
struct ShownRows {
  int first = 0;
  int count = FRAME_HEIGHT;

  friend bool operator==(const ShownRows&, const ShownRows&) = default;
};
ShownRows shown_rows(const ColoredFrame& frame);

// One cell of a frame drawn in block characters.
struct BlockCell {
  char32_t character = U' ';
  // The colour of the dots shown.
  std::uint8_t foreground = PLAIN_COLOR;
  // The colour of the other dots; none for the terminal's own background.
  std::optional<std::uint8_t> background;

  friend bool operator==(const BlockCell&, const BlockCell&) = default;
};

// A frame drawn in block characters: the picture that the frame's glyphs
// make, as the GIF draws them, of its shown rows, cut into dots. A dot is ink where a line of
// ink crosses it, so that the thin strokes of "_" and "|" outlast the
// scaling down and the marquee's texts stay readable; elsewhere its share
// of ink is shown by an ordered dither, so that the plasma's ramp and the
// twister's striped faces keep their shades.
class BlockDrawing {
 public:
  explicit BlockDrawing(GlyphAtlas glyphs);

  // Draws `frame` in `rows` × `columns` cells of `kind` (QUADRANT or
  // SEXTANT). In colour each cell takes the foreground and the background
  // that come nearest to the colours of its dots; a blank takes the colour
  // of the cell before it on its row (or, first on its row, after it).
  void draw(const ColoredFrame& frame, CellKind kind, int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const BlockCell& cell(int r, int c) const;

 private:
  // One dot: whether it is ink, and the colour of the character that gives
  // it the most ink.
  struct Dot {
    bool ink = false;
    std::uint8_t color = PLAIN_COLOR;
  };

  // What the pixels under a dot hold: whether a line of ink crosses it,
  // its ink in all, and which of its characters (counted row by row) gives
  // it the most.
  struct Ink {
    bool line = false;
    int total = 0;
    int most_inked = 0;
  };

  // Where the dots fall along one side of the picture: the pixels that a
  // dot covers, up to `to`, and the characters (columns or rows) they lie
  // in, from `first` to `last`.
  struct Stretch {
    int from = 0;
    int to = 0;
    int first = 0;
    int last = 0;
  };
  static void lay_out(std::vector<Stretch>& stretches, int dots, int start, int length, int cell);

  // Counts the frame's characters with ink on each row, up to each column:
  // whether a dot covers only blanks is then a subtraction a row.
  void count_inked(const ColoredFrame& frame);
  bool only_blanks(const Stretch& across, const Stretch& down) const;

  // The dot at (x, y) among the dots, which covers `across` and `down`.
  Dot dot_of(const ColoredFrame& frame, const Stretch& across, const Stretch& down, int x, int y);
  // The same dot over the same characters has the same ink: a key for it,
  // none for a dot over more characters than a key holds.
  std::optional<std::uint64_t> ink_key(const ColoredFrame& frame, const Stretch& across, const Stretch& down) const;
  // Adds up the ink of the glyphs' pixels under a dot.
  Ink measure_ink(const ColoredFrame& frame, const Stretch& across, const Stretch& down);
  static BlockCell cell_of(std::span<const Dot> dots, CellKind kind, bool colored);
  void carry_colors_through_blanks(int r);

  GlyphAtlas glyphs_;
  int rows_ = 0;
  int columns_ = 0;
  std::vector<BlockCell> cells_;
  std::unordered_map<std::uint64_t, Ink> inks_;
  // Where the dots of the drawing fall, across and down, laid out for each
  // frame: the picture's shown rows may change from one to the next.
  std::vector<Stretch> across_;
  std::vector<Stretch> down_;
  // Row by row, the characters with ink before each column.
  std::vector<int> inked_before_;
  // Scratch of dot_of, kept to spare an allocation a dot.
  std::vector<int> column_ink_;
  std::vector<int> character_ink_;
};

}  // namespace textshow::play
