#include "play/gif/gif_animation.hpp"

#include <algorithm>

#include "play/input/frame_cells.hpp"

namespace textshow::play {

namespace {

// Transparent pixels pay only where most stay as they were. Measured over the
// whole show in colour and without, an image with them came out larger
// whenever fewer than 80 in 100 of its pixels stayed, and smaller from 90 on;
// in between both ways are tried.
constexpr int OPAQUE_BELOW_PERCENT = 80;
constexpr int TRANSPARENT_FROM_PERCENT = 90;
constexpr std::size_t PERCENT = 100;

std::size_t pixel_at(int x, int y, int width) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) + static_cast<std::size_t>(x);
}

std::size_t area(const GifRect& rect) {
  return static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height);
}

}  // namespace

GifAnimation::GifAnimation(const GlyphAtlas& atlas, GifWriter& writer) : atlas_(atlas), writer_(writer) {}

void GifAnimation::add(const ColoredFrame& frame, int delay) {
  const CellBox box = changed_cells(frame);
  if (box.empty()) {
    put(still_image(), delay);
    return;
  }
  const GifRect drawn = pixels_of(box);
  draw(frame, box);
  const GifRect rect = changed_pixels(drawn);
  if (rect.width == 0) {
    put(still_image(), delay);
  } else {
    put_smaller(drawn, rect, delay);
  }
  show(drawn);
  remember(frame, box);
}

void GifAnimation::put(const GifImage& image, int delay) {
  writer_.write(writer_.encode(image), image.transparent, delay);
}

GifAnimation::CellBox GifAnimation::changed_cells(const ColoredFrame& frame) const {
  if (shown_.empty()) {
    return {.top = 0, .left = 0, .bottom = FRAME_HEIGHT, .right = FRAME_WIDTH};
  }
  CellBox box{.top = FRAME_HEIGHT, .left = FRAME_WIDTH, .bottom = 0, .right = 0};
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    for (int c = 0; c < FRAME_WIDTH; ++c) {
      if (!shown_cells_.shows(frame, r, c)) {
        box = {std::min(box.top, r), std::min(box.left, c), std::max(box.bottom, r + 1), std::max(box.right, c + 1)};
      }
    }
  }
  return box;
}

GifRect GifAnimation::pixels_of(const CellBox& box) const {
  const int cell_width = atlas_.cell_width();
  const int cell_height = atlas_.cell_height();
  return {.left = box.left * cell_width,
          .top = box.top * cell_height,
          .width = (box.right - box.left) * cell_width,
          .height = (box.bottom - box.top) * cell_height};
}

// Draws the cells of `box` into drawn_, what each pixel shows.
void GifAnimation::draw(const ColoredFrame& frame, const CellBox& box) {
  const int cell_width = atlas_.cell_width();
  const int cell_height = atlas_.cell_height();
  const int width = (box.right - box.left) * cell_width;
  drawn_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>((box.bottom - box.top) * cell_height));
  for (int r = box.top; r < box.bottom; ++r) {
    const std::string_view row = frame.row(r);
    for (int c = box.left; c < box.right; ++c) {
      const char character = row[static_cast<std::size_t>(c)];
      const std::uint8_t color = frame.color(r, c);
      const std::uint8_t* ink = atlas_.glyph(character).data();
      for (int y = 0; y < cell_height; ++y) {
        PixelKey* out = &drawn_[pixel_at((c - box.left) * cell_width, ((r - box.top) * cell_height) + y, width)];
        for (int x = 0; x < cell_width; ++x, ++ink) {
          out[x] = character == BLANK ? 0 : ImagePalette::key_of(color, *ink);
        }
      }
    }
  }
}

// The smallest rectangle of `drawn` that holds every pixel that changed;
// the whole of it for the first image, and none if nothing changed.
GifRect GifAnimation::changed_pixels(const GifRect& drawn) const {
  if (shown_.empty()) {
    return drawn;
  }
  const int screen_width = width(atlas_);
  int left = drawn.width;
  int right = 0;
  int top = drawn.height;
  int bottom = 0;
  for (int y = 0; y < drawn.height; ++y) {
    const PixelKey* now = &drawn_[pixel_at(0, y, drawn.width)];
    const PixelKey* before = &shown_[pixel_at(drawn.left, drawn.top + y, screen_width)];
    const auto [first, unused] = std::mismatch(now, now + drawn.width, before);
    if (first == now + drawn.width) {
      continue;
    }
    int last = drawn.width;
    while (now[last - 1] == before[last - 1]) {
      --last;
    }
    left = std::min(left, static_cast<int>(first - now));
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y + 1;
  }
  if (bottom == 0) {
    return {};
  }
  return {.left = drawn.left + left, .top = drawn.top + top, .width = right - left, .height = bottom - top};
}

// Writes the rectangle with the pixels that stayed free to be transparent or
// not: transparent where most stayed, opaque where few did, and in between
// transparent unless the transparent entry makes the codes wider.
void GifAnimation::put_smaller(const GifRect& drawn, const GifRect& rect, int delay) {
  const std::size_t kept = mark_kept(drawn, rect);
  const int kept_percent = static_cast<int>(kept * PERCENT / area(rect));
  bool transparent = kept_percent >= TRANSPARENT_FROM_PERCENT;
  if (!transparent && kept_percent >= OPAQUE_BELOW_PERCENT) {
    transparent = GifWriter::code_size(colors_needed(drawn, rect, true)) <=
                  GifWriter::code_size(colors_needed(drawn, rect, false));
  }
  put(image_of(drawn, rect, transparent && kept > 0), delay);
}

// How many entries of its colour table the image of `rect` would use: those
// up to its highest index where it takes the animation's colours.
int GifAnimation::colors_needed(const GifRect& drawn, const GifRect& rect, bool with_clear) {
  choose_colors(drawn, rect, with_clear);
  if (!in_global_colors()) {
    return static_cast<int>(palette_.colors().size());
  }
  int highest = 0;
  for (const int key : palette_.keys()) {
    highest = std::max(highest, static_cast<int>(global_.index_of(static_cast<PixelKey>(key))));
  }
  return highest + 1;
}

// Nothing changed, yet the frame's time must pass: one transparent pixel.
GifImage GifAnimation::still_image() {
  palette_.clear();
  ImagePalette& palette = has_global_ ? global_ : palette_;
  pixels_.assign(1, palette.transparent());
  return {.rect = {.left = 0, .top = 0, .width = 1, .height = 1},
          .colors = has_global_ ? std::span<const Rgb>{} : palette_.colors(),
          .used_colors = pixels_[0] + 1,
          .transparent = palette.transparent_index(),
          .pixels = pixels_};
}

// The image of `rect` of the drawn pixels: those that changed in their
// colours, the others free to be left as they were.
GifImage GifAnimation::image_of(const GifRect& drawn, const GifRect& rect, bool with_clear) {
  choose_colors(drawn, rect, with_clear);
  const bool first = shown_.empty();
  if (first && !palette_.full()) {
    global_ = palette_;
    global_.transparent();
    has_global_ = true;
    writer_.set_global_colors(global_.colors());
  }
  const bool global = has_global_ && in_global_colors();
  ImagePalette& palette = global ? global_ : palette_;
  const int used = index_pixels(drawn, rect, palette, with_clear) + 1;
  return {.rect = rect,
          .colors = global ? std::span<const Rgb>{} : palette_.colors(),
          .used_colors = global ? used : static_cast<int>(palette_.colors().size()),
          .transparent = with_clear ? palette.transparent_index() : std::nullopt,
          .pixels = pixels_};
}

// Gives palette_ the colours of the pixels of `rect` that changed, with the
// transparent entry for those kept; or, without it, of all of them.
void GifAnimation::choose_colors(const GifRect& drawn, const GifRect& rect, bool with_clear) {
  palette_.clear();
  if (with_clear) {
    palette_.transparent();  // first, so that a full table never displaces it
  }
  collect_colors(drawn, rect, with_clear);
}

// Marks in kept_ the pixels of `rect` that show what they showed before, and
// counts them.
std::size_t GifAnimation::mark_kept(const GifRect& drawn, const GifRect& rect) {
  kept_.assign(area(rect), 0);
  if (shown_.empty()) {
    return 0;
  }
  const int screen_width = width(atlas_);
  std::size_t count = 0;
  std::uint8_t* kept = kept_.data();
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    const PixelKey* now = &drawn_[pixel_at(rect.left - drawn.left, y - drawn.top, drawn.width)];
    const PixelKey* before = &shown_[pixel_at(rect.left, y, screen_width)];
    for (int x = 0; x < rect.width; ++x, ++kept) {
      *kept = static_cast<std::uint8_t>(now[x] == before[x]);
      count += *kept;
    }
  }
  return count;
}

// Gives palette_ the colours of the pixels of `rect`, of those that changed
// only if the others are to be transparent.
void GifAnimation::collect_colors(const GifRect& drawn, const GifRect& rect, bool with_clear) {
  const std::uint8_t* kept = kept_.data();
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    const PixelKey* now = &drawn_[pixel_at(rect.left - drawn.left, y - drawn.top, drawn.width)];
    for (int x = 0; x < rect.width; ++x, ++kept) {
      if (!with_clear || *kept == 0) {
        palette_.index_of(now[x]);
      }
    }
  }
}

bool GifAnimation::in_global_colors() const {
  return std::all_of(palette_.keys().begin(), palette_.keys().end(), [this](int key) { return global_.holds(key); });
}

// Fills pixels_ with the indices of `rect` in `palette`, a pixel left as it
// was in its colour where the palette has it; returns the highest index.
int GifAnimation::index_pixels(const GifRect& drawn, const GifRect& rect, ImagePalette& palette, bool with_clear) {
  pixels_.resize(area(rect));
  const std::uint8_t clear = palette.transparent_index().value_or(0);
  const std::uint8_t* kept = kept_.data();
  std::uint8_t* out = pixels_.data();
  std::uint8_t highest = 0;
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    const PixelKey* now = &drawn_[pixel_at(rect.left - drawn.left, y - drawn.top, drawn.width)];
    for (int x = 0; x < rect.width; ++x, ++kept, ++out) {
      if (!with_clear || *kept == 0) {
        *out = palette.index_of(now[x]);
      } else {
        const bool held = palette.holds(now[x]);
        const std::uint8_t drawn_index = held ? palette.index_of(now[x]) : clear;
        // Transparent, unless it goes on with a run of its colour.
        *out = held && out != pixels_.data() && out[-1] == drawn_index ? drawn_index : clear;
      }
      highest = std::max(highest, *out);
    }
  }
  if (with_clear) {
    highest = std::max(highest, clear);
  }
  return highest;
}

void GifAnimation::show(const GifRect& drawn) {
  const int screen_width = width(atlas_);
  if (shown_.empty()) {
    shown_.assign(static_cast<std::size_t>(screen_width) * static_cast<std::size_t>(height(atlas_)), 0);
  }
  for (int y = 0; y < drawn.height; ++y) {
    const auto row = drawn_.begin() + static_cast<std::ptrdiff_t>(pixel_at(0, y, drawn.width));
    std::copy(row, row + drawn.width, shown_.begin() + static_cast<std::ptrdiff_t>(
                                                          pixel_at(drawn.left, drawn.top + y, screen_width)));
  }
}

void GifAnimation::remember(const ColoredFrame& frame, const CellBox& box) {
  for (int r = box.top; r < box.bottom; ++r) {
    shown_cells_.take(frame, r, box.left, box.right - box.left);
  }
}

}  // namespace textshow::play
