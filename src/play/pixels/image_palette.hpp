#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "play/colors/xterm_colors.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/pixels/pixel_key.hpp"

namespace textshow::play {

// The most colours an image's table holds, each index a byte: a GIF's
// colour table, and the colour registers of a sixel image.
inline constexpr int PALETTE_COLORS = 256;

// The colours of one image (a GIF's, a sixel image's), given out in the order
// the image meets them: glyph ink blended over the black background, and an
// entry for transparent pixels.
class ImagePalette {
 public:
  ImagePalette();

  // Starts the next image with no colours.
  void clear();

  // The index of the colour a pixel shows (as key_of gives it), given out
  // now if it has none yet. Once the table is full, the nearest colour in it.
  std::uint8_t index_of(PixelKey key) { return index_of_key(key); }

  // Whether the table holds the very colour a pixel shows, or the
  // transparent entry for a key of it.
  bool holds(int key) const { return exact_[static_cast<std::size_t>(key)]; }

  // The keys of the colours given out so far, in order.
  std::span<const int> keys() const { return keys_; }

  // The index of a pixel left as the image before it drew it.
  std::uint8_t transparent();

  std::span<const Rgb> colors() const { return colors_; }
  std::optional<int> transparent_index() const { return transparent_; }
  bool full() const { return colors_.size() == PALETTE_COLORS; }

 private:
  static constexpr int KEYS = PIXEL_KEYS + 1;
  static constexpr int TRANSPARENT_KEY = KEYS - 1;
  static constexpr std::int16_t NONE = -1;

  std::uint8_t index_of_key(int key) {
    const std::int16_t index = index_of_key_[static_cast<std::size_t>(key)];
    return index != NONE ? static_cast<std::uint8_t>(index) : add(key);
  }
  std::uint8_t add(int key);

  std::array<std::int16_t, KEYS> index_of_key_{};
  std::array<bool, KEYS> exact_{};  // the index is the key's own colour, not the nearest
  std::vector<int> keys_;
  std::vector<Rgb> colors_;
  std::optional<int> transparent_;
};

}  // namespace textshow::play
