#pragma once

#include "console/console.hpp"

namespace textshow {

inline constexpr int TWISTER_CYCLES = 4;
inline constexpr int TWISTER_CYCLE_FRAMES = 50;
inline constexpr int TWISTER_FRAMES = TWISTER_CYCLES * TWISTER_CYCLE_FRAMES;

// Every row shows the bar's three visible edges in TWISTER_EDGE, with a face
// between each two of them; a face is at most TWISTER_WIDEST_FACE characters
// wide, when it looks straight at the viewer.
inline constexpr char TWISTER_EDGE = '#';
inline constexpr int TWISTER_WIDEST_FACE = 29;

// Effect 7: a twisted bar of square section turning about its vertical axis.
// Each row is one slice, computed from the counters just before it is written.
struct TwisterEffect {
  int cycles = TWISTER_CYCLES;
  int frame_counter = 0;
  int row_counter = 0;
  int band_counter = 0;
  char band_fill = 0;

  void play(const Console& console);

 private:
  void draw_frame(const Console& console);
};

}  // namespace textshow
