#include "play/webp/webp_output.hpp"

#include <utility>

namespace textshow::play {

namespace {

constexpr int MILLISECONDS_PER_DELAY = 10;
constexpr std::uint32_t OPAQUE = 0xFF000000U;
constexpr std::uint32_t TRANSPARENT = 0;
constexpr int RED_SHIFT = 16;
constexpr int GREEN_SHIFT = 8;
// The share of a frame's pixels that must have stayed as they were for
// those to be left transparent: the share that makes the whole show's WebP
// smallest.
constexpr double MOSTLY_UNCHANGED = 0.8;

std::uint32_t argb(Rgb rgb) {
  return OPAQUE | (static_cast<std::uint32_t>(rgb.red) << RED_SHIFT) |
         (static_cast<std::uint32_t>(rgb.green) << GREEN_SHIFT) | rgb.blue;
}

// A WebP frame starts at even coordinates: `rect` grown up and left to them.
PixelRect even_start(PixelRect rect) {
  const int left = rect.left % 2;
  const int top = rect.top % 2;
  return {.left = rect.left - left, .top = rect.top - top, .width = rect.width + left, .height = rect.height + top};
}

}  // namespace

WebpOutput::WebpOutput(std::ostream& out, std::string name, const GlyphAtlas& atlas)
    : writer_(out, std::move(name), PictureChanges::width_in(atlas), PictureChanges::height_in(atlas)),
      picture_(atlas),
      schedule_([this](const ColoredFrame& frame, int delay) { show(frame, delay); }) {
  for (std::size_t key = 0; key < argb_of_key_.size(); ++key) {
    argb_of_key_[key] = argb(rgb_of(static_cast<PixelKey>(key)));
  }
}

void WebpOutput::add(const ColoredFrame& frame, Duration at) { schedule_.add(frame, at); }

void WebpOutput::finish(Duration end) {
  schedule_.finish(end);
  writer_.finish();
}

void WebpOutput::show(const ColoredFrame& frame, int delay) {
  const PixelRect changed = picture_.draw(frame);
  if (changed.empty()) {
    writer_.extend(delay * MILLISECONDS_PER_DELAY);
    return;
  }
  const PixelRect rect = even_start(changed);
  const std::string& image =
      changes_.change_to(frame, [&] { return lossless_image({.rect = rect, .pixels = pixels_of(rect)}); });
  writer_.add(rect, image, delay * MILLISECONDS_PER_DELAY);
  picture_.show();
}

// The pixels of `rect` as drawn. Where most of them stayed as they were,
// those are left transparent, which libwebp packs into little; where fewer
// did, all are given: the glyphs then come whole, and libwebp finds each
// again where the frame draws it before. Either way alone makes a larger
// WebP.
std::vector<std::uint32_t>& WebpOutput::pixels_of(const PixelRect& rect) {
  pixels_.resize(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
  std::uint32_t* out = pixels_.data();
  const bool clear_unchanged = picture_.has_shown() && mostly_unchanged(rect);
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    const PixelKey* now = picture_.drawn_at(rect.left, y);
    const PixelKey* before = clear_unchanged ? picture_.shown_at(rect.left, y) : now;
    for (int x = 0; x < rect.width; ++x, ++out) {
      *out = clear_unchanged && now[x] == before[x] ? TRANSPARENT : argb_of_key_[now[x]];
    }
  }
  return pixels_;
}

// At least MOSTLY_UNCHANGED of the pixels of `rect` stayed as they were.
bool WebpOutput::mostly_unchanged(const PixelRect& rect) const {
  std::size_t unchanged = 0;
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    const PixelKey* now = picture_.drawn_at(rect.left, y);
    const PixelKey* before = picture_.shown_at(rect.left, y);
    for (int x = 0; x < rect.width; ++x) {
      unchanged += now[x] == before[x] ? 1 : 0;
    }
  }
  const std::size_t all = static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height);
  return static_cast<double>(unchanged) >= MOSTLY_UNCHANGED * static_cast<double>(all);
}

}  // namespace textshow::play
