#pragma once

#include <array>

#include "effects/plasma/plasma_table.hpp"
#include "console/console.hpp"

namespace textshow {

inline constexpr int PLASMA_FRAMES = 150;

// The character of each level, indexed by level − 1: blank up to the
// heaviest character and back. Not symmetric: "#" holds two levels, "A" only
// one.
inline constexpr std::array<char, PLASMA_LEVELS> PLASMA_PALETTE = {
    ' ', '\'', ',', 'X', 'C', '#', '#', 'A', 'C', 'X', ',', '\'', ' ',
};

// Effect 6: the levels cycle one step down a frame, so the wave bands seem to
// flow; the picture repeats every PLASMA_LEVELS frames. It clears its table when it ends.
struct PlasmaEffect {
  PlasmaTable& table;
  int frame_counter = PLASMA_FRAMES;

  void play(const Console& console);
};

}  // namespace textshow
