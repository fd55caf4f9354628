/*
 * Paints each row white, then colours the gap between each pair of successive TWISTER_EDGE
 * characters as a face, alternating between the warm and cool tables.
 */
#include "effects/twister/twister_colors.hpp"

#include <algorithm>
#include <cstddef>
#include <span>

namespace textshow {

namespace {

constexpr Hue LEFT_FACE[] = {{1, 124}, {1, 160}, {1, 196}, {3, 202}, {3, 208}, {3, 214}, {3, 220}};
constexpr Hue RIGHT_FACE[] = {{4, 25}, {4, 26}, {4, 27}, {6, 33}, {6, 39}, {6, 45}, {6, 51}};

}  // namespace

void color_twister_row(std::string_view text, int /*row*/, RowHues hues) {
  std::ranges::fill(hues, WHITE);
  int face = 0;
  for (std::size_t edge = text.find(TWISTER_EDGE); edge != std::string_view::npos;) {
    const std::size_t next = text.find(TWISTER_EDGE, edge + 1);
    // An edge with no later edge ends the loop, so the blank after the bar stays white.
    if (next == std::string_view::npos) {
      break;
    }
    // Edges at columns 10 and 20 give a width of 9. Faces wider than TWISTER_WIDEST_FACE are
    // capped at that value.
    const int width = std::min(static_cast<int>(next - edge) - 1, TWISTER_WIDEST_FACE);
    // The first face uses the left (warm) table, the next the right (cool) table, and so on.
    const std::span<const Hue> side = face % 2 == 0 ? std::span<const Hue>(LEFT_FACE) : RIGHT_FACE;
    std::fill(hues.begin() + static_cast<std::ptrdiff_t>(edge) + 1, hues.begin() + static_cast<std::ptrdiff_t>(next),
              along(side, width, TWISTER_WIDEST_FACE + 1));
    edge = next;
    ++face;
  }
}

}  // namespace textshow
