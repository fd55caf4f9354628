#pragma once

#include <array>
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

// The colour of every key, by key: the ink blended over black, each channel
// in proportion to the level. Worked out once: pictures sent live ask for it
// at every pixel.
const std::array<Rgb, PIXEL_KEYS>& key_colors();

// The colour a pixel shows.
inline Rgb rgb_of(PixelKey key) { return key_colors()[key]; }

}  // namespace textshow::play
