#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "play/colors/xterm_colors.hpp"
#include "play/gif/lzw_encoder.hpp"
#include "play/pixels/pixel_rect.hpp"

namespace textshow::play {

inline constexpr int GIF_COLORS = 256;

// A rectangle of a GIF's picture, in pixels.
using GifRect = PixelRect;

// One image of an animation: a rectangle of the picture, its colours and its
// pixels as indices into them, row by row.
struct GifImage {
  GifRect rect;
  std::span<const Rgb> colors;     // its own, 1 to GIF_COLORS of them; none: the animation's
  int used_colors = 0;             // every index of the pixels is below it
  std::optional<int> transparent;  // the index that leaves a pixel as it was
  std::span<const std::uint8_t> pixels;
};

// Writes an animated GIF that loops for ever, one image at a time, each laid
// over the picture that the ones before it left. An image is encoded in
// memory first, so that its size is known before it is written.
//
// The GIF is written here rather than by giflib: giflib gives every image
// the code size of its colour table, where an image of a few colours of the
// global table comes out smaller with the code size of the indices it uses.
class GifWriter {
 public:
  // Starts a `width` × `height` animation to `out`; `name` names the file in
  // messages. Throws std::runtime_error if a GIF cannot be that large.
  GifWriter(std::ostream& out, std::string name, int width, int height);

  // The colours of images that bring none of their own; only before the first
  // image is written.
  void set_global_colors(std::span<const Rgb> colors);

  // The bits of the codes of an image's pixels before LZW adds to them, for
  // pixels below `used_colors`.
  static int code_size(int used_colors);

  // `image` encoded as the GIF holds it, without its delay.
  std::string encode(const GifImage& image);

  // Writes an image as `encode` returned it, with the transparent index it
  // was encoded with, to be shown for `delay` hundredths of a second.
  void write(const std::string& encoded, std::optional<int> transparent, int delay);

  // Ends the GIF. Throws std::system_error if any write failed.
  void finish();

 private:
  void start_if_not_yet();
  void put_out(const std::string& bytes);

  std::ostream& out_;
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> global_colors_;
  bool started_ = false;
  LzwEncoder lzw_;
};

}  // namespace textshow::play
