/*
 * Pairs a Frame with one colour byte per cell and answers per-cell and per-row queries over them.
 * Its comparisons ignore the colour of a blank, both in looks_same and in the key built by
 * append_look.
 */
#include "play/colors/colored_frame.hpp"

#include <utility>

namespace textshow::play {

ColoredFrame::ColoredFrame() { colors_.fill(PLAIN_COLOR); }

ColoredFrame::ColoredFrame(Frame characters, const FrameColors& colors, ColorDepth depth)
    : characters_(std::move(characters)), colors_(colors), depth_(depth) {}

ColoredFrame::ColoredFrame(Frame characters, ColorRule rule, ColorDepth depth)
    : characters_(std::move(characters)), depth_(depth) {
  // The colours come from characters_, because the parameter has already been moved from by this
  // point.
  color_frame(characters_, rule, depth_, colors_);
}

char ColoredFrame::at(int r, int c) const { return row(r)[static_cast<std::size_t>(c)]; }

std::uint8_t ColoredFrame::color(int r, int c) const { return colors_[cell_index(r, c)]; }

std::string_view ColoredFrame::row(int r) const { return characters_.row(r); }

std::span<const std::uint8_t> ColoredFrame::row_colors(int r) const {
  // Cells are stored row by row, so a row's colours are FRAME_WIDTH consecutive bytes starting at
  // its first cell.
  return std::span<const std::uint8_t>(colors_).subspan(cell_index(r, 0), FRAME_WIDTH);
}

bool ColoredFrame::cells_look_same(char a, std::uint8_t a_color, char b, std::uint8_t b_color) {
  return a == b && (a == BLANK || a_color == b_color);
}

bool ColoredFrame::looks_same(const ColoredFrame& other) const {
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    for (int c = 0; c < FRAME_WIDTH; ++c) {
      if (!cells_look_same(at(r, c), color(r, c), other.at(r, c), other.color(r, c))) {
        return false;
      }
    }
  }
  return true;
}

void ColoredFrame::append_look(std::string& key, int r) const {
  const std::string_view text = row(r);
  key.append(text);
  for (int c = 0; c < FRAME_WIDTH; ++c) {
    // A blank's colour is written as 0, so blanks of any colour give equal keys. A non-blank in
    // colour 0 cannot be confused with a blank, because the character part of the key already
    // differs.
    key += text[static_cast<std::size_t>(c)] == BLANK ? '\0' : static_cast<char>(color(r, c));
  }
}

}  // namespace textshow::play
