#pragma once

#include <array>
#include <cstdint>

#include "console/hue.hpp"
#include "play/input/frame.hpp"
#include "play/input/frame_cells.hpp"

namespace textshow::play {

// How many colours the frames are drawn in.
enum class ColorDepth { MONOCHROME, COLORS_8, COLORS_256 };

// One xterm colour number per cell of a frame, row by row from the top: in
// COLORS_8 one of the eight basic colours 0..7, in MONOCHROME always
// PLAIN_COLOR.
using FrameColors = std::array<std::uint8_t, FRAME_CELLS>;

// The colour of a monochrome frame, and of every cell of frames past the show.
inline constexpr std::uint8_t PLAIN_COLOR = PLAIN_HUE.basic;

// Colours `frame` by the colour rule of its stage, so that the shapes of each
// stage stand apart; a frame of no stage of the show (no rule) is plain.
// Colour never changes a character.
void color_frame(const Frame& frame, ColorRule rule, ColorDepth depth, FrameColors& colors);

}  // namespace textshow::play
