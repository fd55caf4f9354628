#pragma once

#include <string_view>

#include "console/console.hpp"
#include "console/hue.hpp"

namespace textshow {

struct WorkArea;

// One stage of the show: what it is called, how many frames it writes, how
// long it waits after each (the console's delay_multiplier; 0: not at all)
// and how it is played; for a player of its frames, how it colours them and
// the characters it draws its thin lines in; and how many bytes each of its
// frames is.
struct Stage {
  std::string_view name;
  int frames;
  int delay_multiplier;
  void (*play)(const Console& console, WorkArea& work);
  ColorRule colors = nullptr;  // none: plain
  std::string_view line_characters = {};
  int frame_bytes = FRAME_BYTES;
};

}  // namespace textshow
