/*
 * Draws each frame in glyphs, scales it onto a cell-aligned canvas and sends only the cells whose
 * scaled pixels changed, as sixel or kitty images. fit() must come before paint(). It picks the
 * atlas, builds drawn_ and scaled_ to the fitted size, and clears image_sent_, so the next paint
 * sends the whole canvas. paint() compares the canvas before and after a change using before_.
 * send() turns a canvas rectangle into a PixelImage placed at its cell. remove() resets drawn_ so
 * that the next paint is whole again.
 */
#include "play/terminal/pixel_painter.hpp"

#include <algorithm>

#include "play/terminal/changed_parts.hpp"

namespace textshow::play {

PixelPainter::PixelPainter(PixelProtocol protocol, std::string font_file)
    : protocol_(protocol),
      font_file_(std::move(font_file)),
      font_size_(DEFAULT_FONT_SIZE),
      atlas_(std::make_unique<GlyphAtlas>(font_file_, DEFAULT_FONT_SIZE)) {
  // Measured in the default font, for the proportions only.
  frame_width_ = PictureChanges::width_in(*atlas_);
  frame_height_ = PictureChanges::height_in(*atlas_);
}

void PixelPainter::fit(const PixelArea& area, int lines_kept_free) {
  // Cleared first: after an empty fit, drawn_ stays null and paint() does nothing.
  drawn_.reset();
  scaled_.reset();
  image_sent_ = false;
  // No taller than the largest glyphs draw it: the memory a picture takes
  // stays bounded in the largest terminal.
  const int most_height = frame_height_ * MAX_FONT_SIZE / DEFAULT_FONT_SIZE;
  fit_ = fit_picture(frame_width_, frame_height_, most_height, area, lines_kept_free);
  if (fit_.cells.empty()) {
    return;
  }
  // Chosen before drawn_ is built, because PictureChanges draws in atlas_'s glyphs.
  choose_atlas(fit_.width, fit_.height);
  drawn_ = std::make_unique<PictureChanges>(*atlas_);
  scaled_.emplace(ScaledPicture::Sizes{.drawn_width = drawn_->width(),
                                       .drawn_height = drawn_->height(),
                                       .picture_width = fit_.width,
                                       .picture_height = fit_.height,
                                       .width = fit_.canvas_width(),
                                       .height = fit_.canvas_height()});
}

// From the size that about gives the picture, up to the first that does.
void PixelPainter::choose_atlas(int width, int height) {
  const auto large_enough = [width, height](const GlyphAtlas& atlas) {
    return PictureChanges::width_in(atlas) >= width && PictureChanges::height_in(atlas) >= height;
  };
  const double ratio = std::max(static_cast<double>(width) / frame_width_, static_cast<double>(height) / frame_height_);
  // Starts one size below the estimate, and the loop climbs to the first that fits. For example, a
  // ratio of 2.5 with a default of 16 would start at 39.
  int size = std::clamp(static_cast<int>(ratio * DEFAULT_FONT_SIZE) - 1, DEFAULT_FONT_SIZE, MAX_FONT_SIZE);
  for (;; ++size) {
    // A new atlas is built only when the size changes.
    if (size != font_size_) {
      atlas_ = std::make_unique<GlyphAtlas>(font_file_, size);
      font_size_ = size;
    }
    // Stops at MAX_FONT_SIZE even if that atlas is smaller than asked.
    if (large_enough(*atlas_) || size == MAX_FONT_SIZE) {
      return;
    }
  }
}

void PixelPainter::paint(const ColoredFrame& frame, std::string& out) {
  if (!drawn_) {
    return;
  }
  // Read before draw(), since show() below changes has_shown().
  const bool whole = !drawn_->has_shown();
  const PixelRect drawn = drawn_->draw(frame);
  if (drawn.empty()) {
    // Marked shown even when nothing changed.
    drawn_->show();
    return;
  }
  if (whole) {
    scaled_->scale(*drawn_, whole_canvas());
    drawn_->show();
    send(whole_canvas(), out);
    return;
  }
  // The cells the change reaches, scaled again; those whose pixels came out
  // the same are not sent.
  const PixelRect rect = cells_reached(drawn);
  // Copied before scaling so that changed_parts can compare old and new pixels.
  copy_pixels(rect, before_);
  scaled_->scale(*drawn_, rect);
  drawn_->show();
  const std::vector<PixelRect> parts = changed_parts(before_, *scaled_, rect, fit_.cell_width, fit_.cell_height);
  // KITTY_WHOLE resends the full canvas once any part changed.
  if (protocol_ == PixelProtocol::KITTY_WHOLE && !parts.empty()) {
    send(whole_canvas(), out);
    return;
  }
  for (const PixelRect& part : parts) {
    send(part, out);
  }
}

PixelRect PixelPainter::whole_canvas() const {
  return {.left = 0, .top = 0, .width = scaled_->width(), .height = scaled_->height()};
}

// Copies the pixels of `rect` of the canvas into `pixels`, row by row.
void PixelPainter::copy_pixels(const PixelRect& rect, std::vector<PixelKey>& pixels) const {
  pixels.clear();
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    const PixelKey* row = scaled_->at(rect.left, y);
    pixels.insert(pixels.end(), row, row + rect.width);
  }
}

PixelRect PixelPainter::cells_reached(const PixelRect& drawn) const {
  const PixelRect reached = scaled_->reached_by(drawn);
  // Rounds outward to cell edges, clipped to the canvas. With cells 8 wide, a reach from 13 of
  // width 5 becomes left 8 and right 24, so width 16.
  const int left = reached.left / fit_.cell_width * fit_.cell_width;
  const int top = reached.top / fit_.cell_height * fit_.cell_height;
  const int right = std::min(scaled_->width(), (reached.left + reached.width + fit_.cell_width - 1) /
                                                   fit_.cell_width * fit_.cell_width);
  const int bottom = std::min(scaled_->height(), (reached.top + reached.height + fit_.cell_height - 1) /
                                                     fit_.cell_height * fit_.cell_height);
  return {.left = left, .top = top, .width = right - left, .height = bottom - top};
}

void PixelPainter::send(const PixelRect& rect, std::string& out) {
  copy_pixels(rect, region_);
  const PixelImage image{.pixels = region_,
                         .width = rect.width,
                         .height = rect.height,
                         .line = fit_.cells.top + (rect.top / fit_.cell_height),
                         .column = fit_.cells.left + (rect.left / fit_.cell_width)};
  if (protocol_ == PixelProtocol::SIXEL) {
    sixel_.write(image, out);
  } else if (image_sent_ && protocol_ == PixelProtocol::KITTY) {
    kitty_.edit(image, rect.left, rect.top, out);
  } else {
    kitty_.send(image, out);
    image_sent_ = true;
  }
}

void PixelPainter::remove(std::string& out) {
  if (protocol_ != PixelProtocol::SIXEL) {
    KittyImage::remove(out);
  }
  image_sent_ = false;
  if (drawn_) {
    // A fresh PictureChanges has not shown yet, so the next paint sends the whole canvas.
    drawn_ = std::make_unique<PictureChanges>(*atlas_);
  }
}

}  // namespace textshow::play
