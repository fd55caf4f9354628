#include "play/pixels/pixel_key.hpp"

namespace textshow::play {

Rgb rgb_of(PixelKey key) {
  const Rgb full = xterm_rgb(static_cast<std::uint8_t>(key / INK_LEVELS));
  const int level = key % INK_LEVELS;
  const auto blend = [level](std::uint8_t channel) {
    return static_cast<std::uint8_t>(channel * level / (INK_LEVELS - 1));
  };
  return {blend(full.red), blend(full.green), blend(full.blue)};
}

}  // namespace textshow::play
