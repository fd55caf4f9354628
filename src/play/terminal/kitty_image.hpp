#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "play/terminal/pixel_image.hpp"

namespace textshow::play {

// Writes the picture in the kitty graphics protocol: sent whole once as an
// image placed at its cell, then edited in place, rectangle by rectangle.
// The pixels go as RGB compressed with zlib, in base64 chunks; the terminal is
// asked for no replies (they would reach the keys) and to leave the cursor
// where it is.
class KittyImage {
 public:
  // Appends the image `image` whole, placed at its cell, replacing the
  // picture's image if the terminal holds one.
  void send(const PixelImage& image, std::string& out);

  // Appends the edit that draws `image` over the image sent, its top-left
  // corner at (x, y) of it.
  void edit(const PixelImage& image, int x, int y, std::string& out);

  // Appends the deletion of the picture's image and its data.
  static void remove(std::string& out);

 private:
  void write_command(std::string_view action, const PixelImage& image, std::string& out);
  void compress(const PixelImage& image);

  std::vector<unsigned char> rgb_;
  std::vector<unsigned char> compressed_;
};

}  // namespace textshow::play
