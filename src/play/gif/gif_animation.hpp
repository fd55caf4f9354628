#pragma once

#include <cstdint>
#include <vector>

#include "play/colors/colored_frame.hpp"
#include "play/gif/gif_writer.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/pixels/image_palette.hpp"
#include "play/pixels/picture_changes.hpp"

namespace textshow::play {

// Draws frames as the images of an animated GIF, each cell a glyph of the
// atlas in its colour on black. An image holds only the rectangle of pixels
// that changed since the image before, in the colours of the first image
// where it needs no others; within it, a pixel left as it was is transparent
// unless it continues a run of its own colour.
class GifAnimation {
 public:
  GifAnimation(const GlyphAtlas& atlas, GifWriter& writer);

  // The size of the picture for a frame drawn in `atlas`.
  static int width(const GlyphAtlas& atlas) { return PictureChanges::width_in(atlas); }
  static int height(const GlyphAtlas& atlas) { return PictureChanges::height_in(atlas); }

  // Adds `frame` to be shown for `delay` hundredths of a second, each cell in
  // its xterm colour.
  void add(const ColoredFrame& frame, int delay);

 private:
  void put(const GifImage& image, int delay);
  GifImage still_image();
  void put_smaller(const GifRect& rect, int delay);
  int colors_needed(const GifRect& rect, bool with_clear);
  GifImage image_of(const GifRect& rect, bool with_clear);
  void choose_colors(const GifRect& rect, bool with_clear);
  std::size_t mark_kept(const GifRect& rect);
  void collect_colors(const GifRect& rect, bool with_clear);
  bool in_global_colors() const;
  int index_pixels(const GifRect& rect, ImagePalette& palette, bool with_clear);

  // What the GIF shows so far, and the frame drawn over it.
  PictureChanges picture_;
  GifWriter& writer_;
  ImagePalette palette_;
  // The colours of the first image and the transparent entry, once known.
  ImagePalette global_;
  bool has_global_ = false;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> kept_;
};

}  // namespace textshow::play
