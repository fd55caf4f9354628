#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "play/colors/colored_frame.hpp"

namespace textshow::play {

// What a screen of FRAME_WIDTH × FRAME_HEIGHT cells shows now, character and
// colour, as an output has drawn frames on it cell by cell; all blank at
// first. An output that draws only what changed keeps it to find what did.
class ShownCells {
 public:
  std::string_view row(int r) const;
  std::span<const std::uint8_t> row_colors(int r) const;

  // Whether the cell in row r, column c of `frame` looks as the screen shows it.
  bool shows(const ColoredFrame& frame, int r, int c) const;

  // Whether row r of `frame` looks as the screen shows it.
  bool shows_row(const ColoredFrame& frame, int r) const;

  // The `count` cells of row r from column c show those of `frame` now.
  void take(const ColoredFrame& frame, int r, int c, int count);

  // The same, in `color` instead of the frame's colours.
  void take_in(const ColoredFrame& frame, int r, int c, int count, std::uint8_t color);

 private:
  std::string characters_ = std::string(FRAME_CELLS, BLANK);
  FrameColors colors_{};
};

}  // namespace textshow::play
