#pragma once

#include <cstdint>
#include <limits>

#include "play/colors/xterm_colors.hpp"
#include "play/glyphs/glyph_atlas.hpp"

namespace textshow::play {

// What a pixel of the picture shows: glyph ink of an xterm colour at an ink
// level, or 0 for the black background whatever the colour.
using PixelKey = std::uint16_t;

// Every key a pixel can hold is below it: one for each ink level of each
// xterm colour number.
inline constexpr int PIXEL_KEYS = (std::numeric_limits<std::uint8_t>::max() + 1) * INK_LEVELS;

inline PixelKey key_of(std::uint8_t color, int level) {
  return level == 0 ? 0 : static_cast<PixelKey>((color * INK_LEVELS) + level);
}

// The colour a pixel shows: the ink blended over black, each channel in
// proportion to the level.
Rgb rgb_of(PixelKey key);

}  // namespace textshow::play
