#pragma once

#include <vector>

#include "play/colors/colored_frame.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/pixels/cell_rect.hpp"
#include "play/pixels/pixel_key.hpp"
#include "play/pixels/pixel_rect.hpp"

namespace textshow::play {

// The picture of frames drawn one after another in the glyphs of an atlas,
// each cell a glyph in its colour on black, and what changed from one to the
// next: an animation needs to encode only that. Only the cells that look
// different are drawn again.
class PictureChanges {
 public:
  explicit PictureChanges(const GlyphAtlas& atlas);

  // The size of the picture of a frame.
  int width() const { return width_; }
  int height() const { return height_; }

  // The size of the picture of a frame drawn in `atlas`.
  static int width_in(const GlyphAtlas& atlas) { return FRAME_WIDTH * atlas.cell_width(); }
  static int height_in(const GlyphAtlas& atlas) { return FRAME_HEIGHT * atlas.cell_height(); }

  // Draws `frame` over the picture shown; returns the smallest rectangle of
  // pixels that changed: all of them for the first frame, none if the frame
  // looks as the one shown. Throws StopArrived if a stop signal arrives
  // meanwhile.
  PixelRect draw(const ColoredFrame& frame);

  // Whether a frame was shown yet.
  bool has_shown() const { return has_shown_; }

  // The pixels of row `y` of the picture drawn last, from column `x` on.
  const PixelKey* drawn_at(int x, int y) const { return &drawn_[index_of(x, y)]; }

  // The same of the picture shown before it; only once a frame was shown.
  const PixelKey* shown_at(int x, int y) const { return &shown_[index_of(x, y)]; }

  // The frame drawn last is now the one shown.
  void show();

 private:
  std::size_t index_of(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)) + static_cast<std::size_t>(x);
  }
  CellRect changed_cells(const ColoredFrame& frame) const;
  void draw_cells(const ColoredFrame& frame, const CellRect& box);
  PixelRect pixels_of(const CellRect& box) const;
  PixelRect changed_pixels(const PixelRect& drawn) const;

  const GlyphAtlas& atlas_;
  int width_ = 0;
  int height_ = 0;
  // What the picture shows, cell by cell and pixel by pixel, and the frame
  // drawn over it; both the same outside the cells drawn last.
  ColoredFrame shown_frame_;
  bool has_shown_ = false;
  std::vector<PixelKey> shown_;
  std::vector<PixelKey> drawn_;
  CellRect drawn_box_;
};

}  // namespace textshow::play
