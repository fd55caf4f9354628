#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace textshow::play {

// How much ink a pixel of a glyph holds: 0 none, INK_LEVELS - 1 full. Few
// levels keep the anti-aliased edges smooth and the GIF's palette small.
inline constexpr int INK_LEVELS = 4;

inline constexpr int DEFAULT_FONT_SIZE = 9;
inline constexpr int MIN_FONT_SIZE = 6;
inline constexpr int MAX_FONT_SIZE = 72;

// Every character a frame can hold, drawn once from a font by FreeType into a
// cell of the font's size: the ink of each pixel as a level.
class GlyphAtlas {
 public:
  // The glyphs of `font_file` at `pixel_size` pixels to the em. Throws
  // std::runtime_error naming the file if it cannot be read or drawn, if
  // its characters take no room or more than a few ems, or if it has none of
  // the characters a frame holds.
  GlyphAtlas(const std::string& font_file, int pixel_size);

  int cell_width() const { return cell_width_; }
  int cell_height() const { return cell_height_; }

  // The characters a frame can hold that the font has no glyph for, in
  // order: each is drawn as the font draws a missing glyph.
  const std::string& missing_characters() const { return missing_; }

  // The glyph of `c`: cell_height() rows of cell_width() ink levels. A
  // character that a frame cannot hold is drawn as '?', as the frame
  // splitter shows it.
  std::span<const std::uint8_t> glyph(char c) const;

 private:
  int cell_width_ = 0;
  int cell_height_ = 0;
  std::vector<std::uint8_t> ink_;
  std::string missing_;
};

}  // namespace textshow::play
