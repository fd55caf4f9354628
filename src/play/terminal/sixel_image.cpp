#include "play/terminal/sixel_image.hpp"

#include <algorithm>

#include "play/terminal/terminal_numbers.hpp"

namespace textshow::play {

namespace {

constexpr int BAND_HEIGHT = 6;
constexpr char FIRST_SIXEL = '?';
// A run this long or longer is sent as a repeat.
constexpr int SHORTEST_REPEAT = 4;
// The black background's register: given out first, so always defined.
constexpr int BLACK = 0;

// A colour channel as a register takes it, in percent.
int percent(std::uint8_t channel) { return ((channel * 100) + 127) / 255; }

void write_run(int length, char sixel, std::string& out) {
  if (length >= SHORTEST_REPEAT) {
    out += '!';
    append_number(length, out);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(length), sixel);
  }
}

}  // namespace

void SixelImage::write(const PixelImage& image, std::string& out) {
  palette_.clear();
  palette_.index_of(0);
  registers_.resize(image.pixels.size());
  std::ranges::transform(image.pixels, registers_.begin(), [this](PixelKey key) { return palette_.index_of(key); });
  sixels_.assign(palette_.colors().size(), std::vector<std::uint8_t>(static_cast<std::size_t>(image.width), 0));
  reach_.assign(palette_.colors().size(), {});

  move_cursor(image.line, image.column, out);
  // Pixels left unset stay as they are (P2 = 1), those below the image in its
  // last band among them; the size is in square pixels.
  out += "\x1bP0;1;0q\"1;1;";
  append_number(image.width, out);
  out += ';';
  append_number(image.height, out);
  write_colors(out);
  for (int top = 0; top < image.height; top += BAND_HEIGHT) {
    if (top > 0) {
      out += '-';
    }
    write_band(image, top, out);
  }
  out += "\x1b\\";
}

void SixelImage::write_colors(std::string& out) const {
  const std::span<const Rgb> colors = palette_.colors();
  for (std::size_t i = 0; i < colors.size(); ++i) {
    out += '#';
    append_number(static_cast<int>(i), out);
    out += ";2;";
    append_number(percent(colors[i].red), out);
    out += ';';
    append_number(percent(colors[i].green), out);
    out += ';';
    append_number(percent(colors[i].blue), out);
  }
}

// A band is first painted black all over, as far as the image reaches down,
// then each other colour over it where it shows: the black between the
// glyphs costs a few bytes a band.
void SixelImage::write_band(const PixelImage& image, int top, std::string& out) {
  const int rows = std::min(BAND_HEIGHT, image.height - top);
  band_registers_.clear();
  for (int dy = 0; dy < rows; ++dy) {
    const std::uint8_t* row =
        &registers_[static_cast<std::size_t>(top + dy) * static_cast<std::size_t>(image.width)];
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t color = row[x];
      if (color == BLACK) {
        continue;
      }
      Reach& reach = reach_[color];
      if (reach.last == 0) {
        band_registers_.push_back(color);
        reach.first = x;
      }
      reach.first = std::min(reach.first, x);
      reach.last = std::max(reach.last, x + 1);
      sixels_[color][static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1U << dy);
    }
  }
  out += "#0";
  write_run(image.width, static_cast<char>(FIRST_SIXEL + (1 << rows) - 1), out);
  for (const int color : band_registers_) {
    out += "$#";
    append_number(color, out);
    write_row(color, out);
  }
}

// Writes the sixels of register `color` in this band, from the left edge to
// the last it reaches, and clears them for the next band.
void SixelImage::write_row(int color, std::string& out) {
  Reach& reach = reach_[static_cast<std::size_t>(color)];
  std::vector<std::uint8_t>& sixels = sixels_[static_cast<std::size_t>(color)];
  write_run(reach.first, FIRST_SIXEL, out);
  int x = reach.first;
  while (x < reach.last) {
    const std::uint8_t bits = sixels[static_cast<std::size_t>(x)];
    int end = x + 1;
    while (end < reach.last && sixels[static_cast<std::size_t>(end)] == bits) {
      ++end;
    }
    write_run(end - x, static_cast<char>(FIRST_SIXEL + bits), out);
    x = end;
  }
  std::fill(sixels.begin() + reach.first, sixels.begin() + reach.last, 0);
  reach = {};
}

}  // namespace textshow::play
