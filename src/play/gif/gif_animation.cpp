#include "play/gif/gif_animation.hpp"

#include <algorithm>

namespace textshow::play {

namespace {

// Transparent pixels pay only where most stay as they were. Measured over the
// whole show in colour and without, an image with them came out larger
// whenever fewer than 80 in 100 of its pixels stayed, and smaller from 90 on;
// in between both ways are tried.
constexpr int OPAQUE_BELOW_PERCENT = 80;
constexpr int TRANSPARENT_FROM_PERCENT = 90;
constexpr std::size_t PERCENT = 100;

std::size_t area(const GifRect& rect) {
  return static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height);
}

}  // namespace

GifAnimation::GifAnimation(const GlyphAtlas& atlas, GifWriter& writer) : picture_(atlas), writer_(writer) {}

void GifAnimation::add(const ColoredFrame& frame, int delay) {
  const GifRect rect = picture_.draw(frame);
  if (rect.empty()) {
    put(still_image(), delay);
  } else {
    put_smaller(rect, delay);
  }
  picture_.show();
}

void GifAnimation::put(const GifImage& image, int delay) {
  writer_.write(writer_.encode(image), image.transparent, delay);
}

// Writes the rectangle with the pixels that stayed free to be transparent or
// not: transparent where most stayed, opaque where few did, and in between
// transparent unless the transparent entry makes the codes wider.
void GifAnimation::put_smaller(const GifRect& rect, int delay) {
  const std::size_t kept = mark_kept(rect);
  const int kept_percent = static_cast<int>(kept * PERCENT / area(rect));
  bool transparent = kept_percent >= TRANSPARENT_FROM_PERCENT;
  if (!transparent && kept_percent >= OPAQUE_BELOW_PERCENT) {
    transparent = GifWriter::code_size(colors_needed(rect, true)) <=
                  GifWriter::code_size(colors_needed(rect, false));
  }
  put(image_of(rect, transparent && kept > 0), delay);
}

// How many entries of its colour table the image of `rect` would use: those
// up to its highest index where it takes the animation's colours.
int GifAnimation::colors_needed(const GifRect& rect, bool with_clear) {
  choose_colors(rect, with_clear);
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
GifImage GifAnimation::image_of(const GifRect& rect, bool with_clear) {
  choose_colors(rect, with_clear);
  const bool first = !picture_.has_shown();
  if (first && !palette_.full()) {
    global_ = palette_;
    global_.transparent();
    has_global_ = true;
    writer_.set_global_colors(global_.colors());
  }
  const bool global = has_global_ && in_global_colors();
  ImagePalette& palette = global ? global_ : palette_;
  const int used = index_pixels(rect, palette, with_clear) + 1;
  return {.rect = rect,
          .colors = global ? std::span<const Rgb>{} : palette_.colors(),
          .used_colors = global ? used : static_cast<int>(palette_.colors().size()),
          .transparent = with_clear ? palette.transparent_index() : std::nullopt,
          .pixels = pixels_};
}

// Gives palette_ the colours of the pixels of `rect` that changed, with the
// transparent entry for those kept; or, without it, of all of them.
void GifAnimation::choose_colors(const GifRect& rect, bool with_clear) {
  palette_.clear();
  if (with_clear) {
    palette_.transparent();  // first, so that a full table never displaces it
  }
  collect_colors(rect, with_clear);
}

// Marks in kept_ the pixels of `rect` that show what they showed before, and
// counts them.
std::size_t GifAnimation::mark_kept(const GifRect& rect) {
  kept_.assign(area(rect), 0);
  if (!picture_.has_shown()) {
    return 0;
  }
  std::size_t count = 0;
  std::uint8_t* kept = kept_.data();
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    const PixelKey* now = picture_.drawn_at(rect.left, y);
    const PixelKey* before = picture_.shown_at(rect.left, y);
    for (int x = 0; x < rect.width; ++x, ++kept) {
      *kept = static_cast<std::uint8_t>(now[x] == before[x]);
      count += *kept;
    }
  }
  return count;
}

// Gives palette_ the colours of the pixels of `rect`, of those that changed
// only if the others are to be transparent.
void GifAnimation::collect_colors(const GifRect& rect, bool with_clear) {
  const std::uint8_t* kept = kept_.data();
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    const PixelKey* now = picture_.drawn_at(rect.left, y);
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
int GifAnimation::index_pixels(const GifRect& rect, ImagePalette& palette, bool with_clear) {
  pixels_.resize(area(rect));
  const std::uint8_t clear = palette.transparent_index().value_or(0);
  const std::uint8_t* kept = kept_.data();
  std::uint8_t* out = pixels_.data();
  std::uint8_t highest = 0;
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    const PixelKey* now = picture_.drawn_at(rect.left, y);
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

}  // namespace textshow::play
