#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "play/colors/colored_frame.hpp"
#include "play/colors/shown_cells.hpp"
#include "play/gif/gif_writer.hpp"
#include "play/gif/image_palette.hpp"
#include "play/glyphs/glyph_atlas.hpp"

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
  static int width(const GlyphAtlas& atlas) { return FRAME_WIDTH * atlas.cell_width(); }
  static int height(const GlyphAtlas& atlas) { return FRAME_HEIGHT * atlas.cell_height(); }

  // Adds `frame` to be shown for `delay` hundredths of a second, each cell in
  // its xterm colour.
  void add(const ColoredFrame& frame, int delay);

 private:
  // A rectangle of cells, its ends excluded.
  struct CellBox {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    bool empty() const { return bottom <= top; }
  };

  CellBox changed_cells(const ColoredFrame& frame) const;
  GifRect pixels_of(const CellBox& box) const;
  void draw(const ColoredFrame& frame, const CellBox& box);
  GifRect changed_pixels(const GifRect& drawn) const;
  void put(const GifImage& image, int delay);
  GifImage still_image();
  void put_smaller(const GifRect& drawn, const GifRect& rect, int delay);
  int colors_needed(const GifRect& drawn, const GifRect& rect, bool with_clear);
  GifImage image_of(const GifRect& drawn, const GifRect& rect, bool with_clear);
  void choose_colors(const GifRect& drawn, const GifRect& rect, bool with_clear);
  std::size_t mark_kept(const GifRect& drawn, const GifRect& rect);
  void collect_colors(const GifRect& drawn, const GifRect& rect, bool with_clear);
  bool in_global_colors() const;
  int index_pixels(const GifRect& drawn, const GifRect& rect, ImagePalette& palette, bool with_clear);
  void show(const GifRect& drawn);
  void remember(const ColoredFrame& frame, const CellBox& box);

  const GlyphAtlas& atlas_;
  GifWriter& writer_;
  ImagePalette palette_;
  // The colours of the first image and the transparent entry, once known.
  ImagePalette global_;
  bool has_global_ = false;
  // What the GIF shows so far, cell by cell and pixel by pixel; no pixel
  // before the first image.
  ShownCells shown_cells_;
  std::vector<PixelKey> shown_;
  // The frame's picture over the box of changed cells.
  std::vector<PixelKey> drawn_;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> kept_;
};

}  // namespace textshow::play
