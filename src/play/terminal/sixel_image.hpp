#pragma once

#include <string>
#include <vector>

#include "play/pixels/image_palette.hpp"
#include "play/terminal/pixel_image.hpp"

namespace textshow::play {

// Writes rectangles of the picture as sixel images: the cursor moved to the
// image's cell, then the image, every pixel of it painted (black too), so
// nothing shows through from before. Each image defines only the colour
// registers it uses, at most PALETTE_COLORS of them; beyond that a pixel
// takes the nearest colour defined.
class SixelImage {
 public:
  // Appends `image` to `out`.
  void write(const PixelImage& image, std::string& out);

 private:
  void write_colors(std::string& out) const;
  void write_band(const PixelImage& image, int top, std::string& out);
  void write_row(int color, std::string& out);

  ImagePalette palette_;
  // The registers of each pixel of the image.
  std::vector<std::uint8_t> registers_;
  // For the band of six rows being written: each register's sixels, a column
  // a byte, and the registers it uses, with the columns they reach.
  struct Reach {
    int first = 0;
    int last = 0;
  };
  std::vector<std::vector<std::uint8_t>> sixels_;
  std::vector<Reach> reach_;
  std::vector<int> band_registers_;
};

}  // namespace textshow::play
