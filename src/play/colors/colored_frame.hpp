#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "play/colors/palette.hpp"
#include "play/input/frame.hpp"
#include "play/input/frame_cells.hpp"

namespace textshow::play {

// A frame as every output draws it: the characters of the picture and an
// xterm colour for each cell, decided once before any output sees it. In
// MONOCHROME every cell is PLAIN_COLOR, and an output draws no colour at all.
class ColoredFrame {
 public:
  ColoredFrame();
  ColoredFrame(Frame characters, const FrameColors& colors, ColorDepth depth);

  // `characters` coloured by their stage's colour rule (none: plain) at `depth`.
  ColoredFrame(Frame characters, ColorRule rule, ColorDepth depth);

  // The character and the colour of the cell in row r, column c, counted
  // from 0 at the top left.
  char at(int r, int c) const;
  std::uint8_t color(int r, int c) const;

  std::string_view row(int r) const;
  std::span<const std::uint8_t> row_colors(int r) const;

  const Frame& characters() const { return characters_; }
  ColorDepth depth() const { return depth_; }

  // Whether an output shows the colours: not in MONOCHROME, where it sets
  // none at all.
  bool in_color() const { return depth_ != ColorDepth::MONOCHROME; }

  // Two cells look the same when they hold the same character and, unless it
  // is a BLANK, which shows no colour, the same colour.
  static bool cells_look_same(char a, std::uint8_t a_color, char b, std::uint8_t b_color);

  // Every cell of the two frames looks the same.
  bool looks_same(const ColoredFrame& other) const;

  // Appends to `key` how row r looks: its characters, then each cell's
  // colour, 0 for a BLANK's. Rows append the same exactly when they look the
  // same.
  void append_look(std::string& key, int r) const;

 private:
  Frame characters_;
  FrameColors colors_{};
  ColorDepth depth_ = ColorDepth::MONOCHROME;
};

}  // namespace textshow::play
