/*
 * Each frame steps every level in the shared table down one, then writes each level's palette
 * character. The table must already be built.
 */
#include "effects/plasma/plasma_effect.hpp"

namespace textshow {

namespace {

void step_levels(PlasmaTable& table) {
  for (auto& levels : table) {
    for (std::uint8_t& level : levels) {
      // Level 1 wraps to PLASMA_LEVELS. This keeps PLASMA_PALETTE[level − 1] in range.
      level = level == 1 ? PLASMA_LEVELS : level - 1;
    }
  }
}

void write_plasma_frame(const Console& console, const PlasmaTable& table) {
  for (const auto& levels : table) {
    for (const int level : levels) {
      console.put(PLASMA_PALETTE[level - 1]);
    }
    console.end_row();
  }
}

}  // namespace

void PlasmaEffect::play(const Console& console) {
  for (; frame_counter != 0; --frame_counter) {
    step_levels(table);
    write_plasma_frame(console, table);
    console.end_frame();
  }
  table = {};
}

}  // namespace textshow
