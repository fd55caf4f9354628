#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/frame_size.hpp"

namespace textshow {

// A colour in both depths a terminal offers: one of its eight basic colours,
// and the colour of its 256 that stands for it.
struct Hue {
  std::uint8_t basic;
  std::uint8_t extended;
};

inline constexpr Hue WHITE{7, 231};

// What a cell that no stage colours is drawn in, in both depths.
inline constexpr Hue PLAIN_HUE{7, 7};

// The hues of one row of a frame, one for each cell.
using RowHues = std::span<Hue, FRAME_WIDTH>;

// How a stage colours its frames so that its shapes stand apart: the hue of
// every cell of row `row` (from 0 at the top), whose characters are `text`.
// A space has a hue too, that of the region it lies in, so that a terminal
// switches colour seldom.
using ColorRule = void (*)(std::string_view text, int row, RowHues hues);

// The step of `gradient` for `position` of 0..extent - 1.
inline Hue along(std::span<const Hue> gradient, int position, int extent) {
  return gradient[static_cast<std::size_t>(position) * gradient.size() / static_cast<std::size_t>(extent)];
}

}  // namespace textshow
