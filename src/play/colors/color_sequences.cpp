/*
 * Turns per-cell colour numbers into foreground colour sequences, emitting one only where the
 * colour in force has to change.
 */
#include "play/colors/color_sequences.hpp"

#include "play/input/frame_cells.hpp"

namespace textshow::play {

namespace {

constexpr int BASIC_COLORS = 8;

std::string color_sequence(int color) {
  if (color < BASIC_COLORS) {
    return "\x1b[3" + std::to_string(color) + "m";
  }
  return "\x1b[38;5;" + std::to_string(color) + "m";
}

}  // namespace

void append_colored(std::string& out, std::string_view text, std::span<const std::uint8_t> colors, int& current) {
  for (std::size_t c = 0; c < text.size(); ++c) {
    // Blanks skip the check: for "a b" in colours 1, 5, 1, colour 1 is set once and the blank's 5
    // is never emitted.
    if (text[c] != BLANK && colors[c] != current) {
      current = colors[c];
      out += color_sequence(current);
    }
    out += text[c];
  }
}

}  // namespace textshow::play
