#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace textshow::play {

// The CSS classes of an SVG's colours, one for each xterm colour it uses,
// named in the order they are first asked for.
class ColorClasses {
 public:
  // The class of xterm colour `color`.
  const std::string& name(std::uint8_t color);

  // Writes a rule that fills with its colour for each class named so far.
  void write_rules(std::ostream& out) const;

 private:
  static constexpr int COLORS = 256;

  std::array<int, COLORS> class_of_{};  // index + 1 into names_, 0 for none yet
  std::vector<std::string> names_;
  std::vector<std::uint8_t> colors_;
};

// `number` as CSS writes a colour: #rrggbb.
std::string css_color(std::uint8_t number);

}  // namespace textshow::play
