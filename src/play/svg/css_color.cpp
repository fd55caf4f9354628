/*
 * Formats an xterm colour as '#' and two lowercase hex digits each for red, green and blue.
 */
#include "play/svg/css_color.hpp"

#include <array>
#include <cstdio>

#include "play/colors/xterm_colors.hpp"

namespace textshow::play {

std::string css_color(std::uint8_t number) {
  const Rgb rgb = xterm_rgb(number);
  // Seven characters and the terminating zero.
  std::array<char, sizeof "#rrggbb"> text{};
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text.data();
}

}  // namespace textshow::play
