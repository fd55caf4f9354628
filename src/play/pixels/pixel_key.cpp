/*
 * Builds, on first use, a table of the colour each pixel key shows, so callers look a blend up
 * instead of working it out.
 */
#include "play/pixels/pixel_key.hpp"

namespace textshow::play {

namespace {

Rgb blended(PixelKey key) {
  // Undoes key_of: the quotient is the xterm colour number, the remainder the ink level.
  const Rgb full = xterm_rgb(static_cast<std::uint8_t>(key / INK_LEVELS));
  const int level = key % INK_LEVELS;
  const auto blend = [level](std::uint8_t channel) {
    // Level 0 gives black and INK_LEVELS - 1 the full channel; integer division rounds down.
    return static_cast<std::uint8_t>(channel * level / (INK_LEVELS - 1));
  };
  return {blend(full.red), blend(full.green), blend(full.blue)};
}

}  // namespace

const std::array<Rgb, PIXEL_KEYS>& key_colors() {
  static const std::array<Rgb, PIXEL_KEYS> colors = [] {
    std::array<Rgb, PIXEL_KEYS> all{};
    for (std::size_t key = 0; key < all.size(); ++key) {
      all[key] = blended(static_cast<PixelKey>(key));
    }
    return all;
  }();
  return colors;
}

}  // namespace textshow::play
