#pragma once

#include <cstddef>
#include <span>

#include "play/pixels/pixel_key.hpp"

namespace textshow::play {

// A rectangle of pixels to send, row by row, and where it goes: at the
// terminal's cell in `line`, `column` (counted from 0), its top-left corner on
// that cell's.
struct PixelImage {
  std::span<const PixelKey> pixels;
  int width = 0;
  int height = 0;
  int line = 0;
  int column = 0;

  PixelKey at(int x, int y) const {
    return pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) + static_cast<std::size_t>(x)];
  }
};

}  // namespace textshow::play
