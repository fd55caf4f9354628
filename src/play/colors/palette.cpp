/*
 * Fills a frame's colour array by asking the stage's rule for a hue per cell, row by row. For each
 * hue it keeps the extended number at COLORS_256 and the basic one otherwise.
 */
#include "play/colors/palette.hpp"

namespace textshow::play {

namespace {

std::uint8_t in_depth(Hue hue, ColorDepth depth) {
  return depth == ColorDepth::COLORS_256 ? hue.extended : hue.basic;
}

}  // namespace

void color_frame(const Frame& frame, ColorRule rule, ColorDepth depth, FrameColors& colors) {
  if (depth == ColorDepth::MONOCHROME || rule == nullptr) {
    colors.fill(PLAIN_COLOR);
    return;
  }
  std::array<Hue, FRAME_WIDTH> hues{};
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    rule(frame.row(r), r, hues);
    for (int c = 0; c < FRAME_WIDTH; ++c) {
      colors[cell_index(r, c)] = in_depth(hues[static_cast<std::size_t>(c)], depth);
    }
  }
}

}  // namespace textshow::play
