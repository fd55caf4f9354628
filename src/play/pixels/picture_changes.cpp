/*
 * Keeps two pixel buffers of the whole picture, shown_ and drawn_, and the frame drawn last.
 * draw() finds the cells that look different from that frame, repaints only those into drawn_, and
 * narrows them to the pixels that differ from shown_. show() copies the repainted box into shown_,
 * so the two buffers agree again before the next draw().
 */
#include "play/pixels/picture_changes.hpp"

#include <algorithm>

#include "play/input/frame_cells.hpp"
#include "play/signals/stop_signals.hpp"

namespace textshow::play {

// Both buffers start at 0, the black background; the first draw() repaints every cell anyway.
PictureChanges::PictureChanges(const GlyphAtlas& atlas)
    : atlas_(atlas),
      width_(width_in(atlas)),
      height_(height_in(atlas)),
      shown_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0),
      drawn_(shown_.size(), 0) {}

PixelRect PictureChanges::draw(const ColoredFrame& frame) {
  drawn_box_ = changed_cells(frame);
  // The frame looks the same: drawn_box_ stays empty, so a later show() copies nothing.
  if (drawn_box_.empty()) {
    return {};
  }
  draw_cells(frame, drawn_box_);
  // Kept now, so the next draw() compares its cells with this frame.
  shown_frame_ = frame;
  return changed_pixels(pixels_of(drawn_box_));
}

void PictureChanges::show() {
  const PixelRect drawn = pixels_of(drawn_box_);
  for (int y = drawn.top; y < drawn.top + drawn.height; ++y) {
    std::copy_n(drawn_at(drawn.left, y), drawn.width, &shown_[index_of(drawn.left, y)]);
  }
  drawn_box_ = {};
  has_shown_ = true;
}

CellRect PictureChanges::changed_cells(const ColoredFrame& frame) const {
  if (!has_shown_) {
    return {.top = 0, .left = 0, .bottom = FRAME_HEIGHT, .right = FRAME_WIDTH};
  }
  // Starts inverted, top past bottom, so the first changed cell sets all four sides; if no cell
  // changes, it stays empty().
  CellRect box{.top = FRAME_HEIGHT, .left = FRAME_WIDTH, .bottom = 0, .right = 0};
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    const std::string_view row = frame.row(r);
    const std::string_view shown_row = shown_frame_.row(r);
    const std::span<const std::uint8_t> colors = frame.row_colors(r);
    const std::span<const std::uint8_t> shown_colors = shown_frame_.row_colors(r);
    for (std::size_t c = 0; c < FRAME_WIDTH; ++c) {
      if (!ColoredFrame::cells_look_same(row[c], colors[c], shown_row[c], shown_colors[c])) {
        const int column = static_cast<int>(c);
        // E.g. changed cells at row 2 column 5 and row 4 column 1 give top 2, left 1, bottom 5,
        // right 6.
        box = {std::min(box.top, r), std::min(box.left, column), std::max(box.bottom, r + 1),
               std::max(box.right, column + 1)};
      }
    }
  }
  return box;
}

// Draws the cells of `box` into drawn_, what each pixel shows. A stop cuts
// a large picture short (StopArrived) between rows of cells.
void PictureChanges::draw_cells(const ColoredFrame& frame, const CellRect& box) {
  const int cell_width = atlas_.cell_width();
  const int cell_height = atlas_.cell_height();
  for (int r = box.top; r < box.bottom; ++r) {
    // Checked once per row of cells rather than per pixel, so the check costs little yet a large
    // picture still stops soon.
    StopSignals::stop_if_arrived();
    for (int c = box.left; c < box.right; ++c) {
      const char character = frame.at(r, c);
      const std::uint8_t color = frame.color(r, c);
      // The glyph's ink is read in order, cell_width levels per pixel row, the pointer moving on
      // with each x.
      const std::uint8_t* ink = atlas_.glyph(character).data();
      for (int y = 0; y < cell_height; ++y) {
        PixelKey* out = &drawn_[index_of(c * cell_width, (r * cell_height) + y)];
        for (int x = 0; x < cell_width; ++x, ++ink) {
          // A blank cell is black whatever its glyph holds; elsewhere level 0 also gives key 0.
          out[x] = character == BLANK ? 0 : key_of(color, *ink);
        }
      }
    }
  }
}

// E.g. cells 8 px wide and box columns 2 to 5: left 16, width 24.
PixelRect PictureChanges::pixels_of(const CellRect& box) const {
  const int cell_width = atlas_.cell_width();
  const int cell_height = atlas_.cell_height();
  return {.left = box.left * cell_width,
          .top = box.top * cell_height,
          .width = (box.right - box.left) * cell_width,
          .height = (box.bottom - box.top) * cell_height};
}

// The smallest rectangle of `drawn` that holds every pixel that changed; the
// whole of it for the first frame.
PixelRect PictureChanges::changed_pixels(const PixelRect& drawn) const {
  if (!has_shown_) {
    return drawn;
  }
  // Starts inverted so the first differing row sets each side; bottom stays 0 if no row differs.
  int left = drawn.width;
  int right = 0;
  int top = drawn.height;
  int bottom = 0;
  for (int y = 0; y < drawn.height; ++y) {
    const PixelKey* now = drawn_at(drawn.left, drawn.top + y);
    const PixelKey* before = shown_at(drawn.left, drawn.top + y);
    // The first pixel of this row that differs; none means the row is unchanged.
    const auto [first, unused] = std::mismatch(now, now + drawn.width, before);
    if (first == now + drawn.width) {
      continue;
    }
    int last = drawn.width;
    // Scanning back from the end always stops at or after `first`, since that pixel differs.
    while (now[last - 1] == before[last - 1]) {
      --last;
    }
    left = std::min(left, static_cast<int>(first - now));
    right = std::max(right, last);
    top = std::min(top, y);
    // Rows go from top to bottom, so the last differing row sets the bottom.
    bottom = y + 1;
  }
  if (bottom == 0) {
    return {};
  }
  // The sides were counted within `drawn`, so they are shifted back into the whole picture.
  return {.left = drawn.left + left, .top = drawn.top + top, .width = right - left, .height = bottom - top};
}

}  // namespace textshow::play
