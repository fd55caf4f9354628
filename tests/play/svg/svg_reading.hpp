#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "play/colors/xterm_colors.hpp"
#include "play/input/frame.hpp"
#include "play/timeline/pacer.hpp"

namespace textshow::play::testing {

// One cell of a picture as an SVG draws it: its character and colour.
struct DrawnCell {
  char character = ' ';
  Rgb color;

  friend bool operator==(const DrawnCell&, const DrawnCell&) = default;
};

// A picture as the SVG draws it, row by row.
using DrawnPicture = std::vector<DrawnCell>;

// What an SVG written by SvgOutput shows, read back with expat: its pictures
// from the strip, and when each shows. Reading checks that every row
// starts on a cell and stays within the frame.
struct ReadSvg {
  int width = 0;
  int height = 0;
  std::vector<DrawnPicture> pictures;
  Duration length{};
  // The moments of each change of picture, as shares of the length in
  // percent, with the picture shown from then on.
  std::map<double, int> changes;
  int text_elements = 0;
  int use_elements = 0;
  std::string root_id;
  std::string role;
  std::string title;
  std::string description;
  // The class of the strip, which is also the name of its animation.
  std::string strip_class;
  // The classes of the strip's groups of pictures, and the group of each
  // picture (-1 for none); each group shows only while its pictures do.
  std::vector<std::string> groups;
  std::vector<int> group_of;
  std::string style;
  // The picture shown throughout under reduced motion.
  int still_picture = 0;

  // The picture shown at `at` from the start of a round.
  const DrawnPicture& picture_at(Duration at) const;
};

// Reads `bytes` as an SVG; throws std::runtime_error if they are not
// well-formed XML, or not drawn the way SvgOutput draws.
ReadSvg read_svg(std::string_view bytes);

// The characters of `picture` as a Frame.
Frame characters_of(const DrawnPicture& picture);

}  // namespace textshow::play::testing
