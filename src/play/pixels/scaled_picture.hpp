#pragma once

#include <cstddef>
#include <vector>

#include "play/pixels/picture_changes.hpp"
#include "play/pixels/pixel_key.hpp"
#include "play/pixels/pixel_rect.hpp"

namespace textshow::play {

// A picture drawn at least as large as wanted, kept at the size wanted. Each
// pixel takes, of the drawn pixels it covers, the colour with the most ink
// and their mean ink level, each drawn pixel weighed by how much of it the
// pixel covers: the edges stay smooth, and the pixels keep the picture's own
// colours and ink levels, few of them.
class ScaledPicture {
 public:
  // A canvas of `width` × `height` pixels, black, in whose top-left corner
  // the picture `drawn` drawn at `drawn_width` × `drawn_height` shows at
  // `picture_width` × `picture_height`.
  struct Sizes {
    int drawn_width = 0;
    int drawn_height = 0;
    int picture_width = 0;
    int picture_height = 0;
    int width = 0;
    int height = 0;
  };
  explicit ScaledPicture(const Sizes& sizes);

  int width() const { return sizes_.width; }
  int height() const { return sizes_.height; }

  // The canvas's pixels that the drawn pixels of `drawn` reach.
  PixelRect reached_by(const PixelRect& drawn) const;

  // Scales the pixels of `rect` of the canvas again from `picture`, as it
  // was drawn last.
  void scale(const PictureChanges& picture, const PixelRect& rect);

  // The pixels of row `y` of the canvas, from column `x` on.
  const PixelKey* at(int x, int y) const { return &pixels_[index_of(x, y)]; }

 private:
  // The drawn pixels, from first to last excluded, that a row or a column of
  // the canvas covers, and how much of each: weights_[weights + i] for the
  // pixel first + i, in a unit that makes them whole numbers.
  struct Span {
    int first = 0;
    int last = 0;
    std::size_t weights = 0;
  };
  static std::vector<Span> spans(int drawn, int picture, std::vector<int>& weights);

  std::size_t index_of(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(sizes_.width)) + static_cast<std::size_t>(x);
  }
  static bool is_black(const PictureChanges& picture, int left, int width, Span rows);
  PixelKey scaled_pixel(const PictureChanges& picture, Span columns, Span rows) const;

  Sizes sizes_;
  std::vector<int> weights_;
  std::vector<Span> columns_;
  std::vector<Span> rows_;
  std::vector<PixelKey> pixels_;
};

}  // namespace textshow::play
