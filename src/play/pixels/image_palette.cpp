/*
 * Hands out indices in the order keys are met and caches each key's index in a table with a slot
 * for every key. Once the table holds PALETTE_COLORS colours, a new key maps to the nearest colour
 * that is not the transparent entry, and it is not marked exact.
 */
#include "play/pixels/image_palette.hpp"

#include <algorithm>
#include <limits>

namespace textshow::play {

namespace {

// Squared distance in RGB: no square root is needed, since only the order of distances matters.
int distance(Rgb a, Rgb b) {
  const auto square = [](int d) { return d * d; };
  return square(a.red - b.red) + square(a.green - b.green) + square(a.blue - b.blue);
}

}  // namespace

ImagePalette::ImagePalette() { index_of_key_.fill(NONE); }

// Resets only the keys given out, not the whole table, so clearing costs as much as the image had
// colours.
void ImagePalette::clear() {
  for (const int key : keys_) {
    index_of_key_[static_cast<std::size_t>(key)] = NONE;
    exact_[static_cast<std::size_t>(key)] = false;
  }
  keys_.clear();
  colors_.clear();
  transparent_.reset();
}

std::uint8_t ImagePalette::transparent() { return index_of_key(TRANSPARENT_KEY); }


std::uint8_t ImagePalette::add(int key) {
  // Recorded even when the key gets the nearest colour, so that clear() resets its cached index
  // too.
  keys_.push_back(key);
  if (static_cast<int>(colors_.size()) < PALETTE_COLORS) {
    const auto index = static_cast<std::int16_t>(colors_.size());
    index_of_key_[static_cast<std::size_t>(key)] = index;
    exact_[static_cast<std::size_t>(key)] = true;
    // The transparent entry shows nothing; black keeps the table's colours real.
    colors_.push_back(key == TRANSPARENT_KEY ? Rgb{} : rgb_of(static_cast<PixelKey>(key)));
    if (key == TRANSPARENT_KEY) {
      transparent_ = index;
    }
    return static_cast<std::uint8_t>(index);
  }
  // A full table: the nearest colour stands in (never the transparent entry).
  const Rgb wanted = rgb_of(static_cast<PixelKey>(key));
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (int i = 0; i < static_cast<int>(colors_.size()); ++i) {
    const int d = distance(colors_[static_cast<std::size_t>(i)], wanted);
    // Strict < keeps the lowest index among equally near colours.
    if (i != transparent_ && d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  index_of_key_[static_cast<std::size_t>(key)] = static_cast<std::int16_t>(best);
  return static_cast<std::uint8_t>(best);
}

}  // namespace textshow::play
