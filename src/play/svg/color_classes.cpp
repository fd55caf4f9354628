/*
 * Names each xterm colour used with a CSS class, taken from short_id of the count named so far,
 * and writes their fill rules in first-asked order; css_color gives a colour's #rrggbb.
 */
#include "play/svg/color_classes.hpp"

#include <cstdio>

#include "play/colors/xterm_colors.hpp"
#include "play/svg/short_id.hpp"

namespace textshow::play {

const std::string& ColorClasses::name(std::uint8_t color) {
  int& index = class_of_[color];
  // Zero marks a colour not yet named, so the stored index is one past its slot in names_.
  if (index == 0) {
    names_.push_back(short_id(static_cast<int>(names_.size())));
    colors_.push_back(color);
    index = static_cast<int>(names_.size());
  }
  return names_[static_cast<std::size_t>(index - 1)];
}

void ColorClasses::write_rules(std::ostream& out) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    out << '.' << names_[i] << "{fill:" << css_color(colors_[i]) << '}';
  }
}

std::string css_color(std::uint8_t number) {
  const Rgb rgb = xterm_rgb(number);
  std::array<char, sizeof "#rrggbb"> text{};
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text.data();
}

}  // namespace textshow::play
