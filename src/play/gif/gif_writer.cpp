/*
 * Writes GIF89a bytes directly: a header with the logical screen, an optional global table and a
 * looping application extension; then, for each image, a graphics control extension, the image
 * descriptor, an optional local table and the LZW data; then a trailer. encode builds an image's
 * bytes in memory without touching the stream. write and finish write the header on first use, so
 * set_global_colors must come before either. Every byte reaches the stream through put_out, which
 * turns a failed write into std::system_error.
 */
#include "play/gif/gif_writer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "play/pixels/picture_size.hpp"

namespace textshow::play {

namespace {

constexpr std::string_view SIGNATURE = "GIF89a";
constexpr char EXTENSION = 0x21;
constexpr char IMAGE = 0x2C;
constexpr char TRAILER = 0x3B;
constexpr char GRAPHICS_CONTROL = static_cast<char>(0xF9);
constexpr char APPLICATION = static_cast<char>(0xFF);

// The application extension that makes a GIF loop: "NETSCAPE2.0", then
// sub-block 1 with a loop count of 0, for ever.
constexpr std::string_view LOOP_APPLICATION = "NETSCAPE2.0";
constexpr std::array<char, 3> LOOP_FOR_EVER = {1, 0, 0};

// Flags of the screen and image descriptors and of the graphics control.
constexpr int HAS_TABLE = 0x80;
constexpr int COLOR_RESOLUTION_SHIFT = 4;
constexpr int COLOR_RESOLUTION = 8;  // bits of each primary in the colours
constexpr int DISPOSE_DO_NOT = 1 << 2;
constexpr int HAS_TRANSPARENT = 1;
constexpr int GRAPHICS_CONTROL_SIZE = 4;

constexpr int MIN_CODE_SIZE = 2;
// A GIF gives its sizes in 16 bits.
constexpr int MAX_SIDE = 0xFFFF;
constexpr std::uint32_t BYTE_MASK = 0xFF;
constexpr int BYTE_BITS = 8;

// Low byte first, as GIF stores every 16-bit field: 300 (0x012C) is written as 0x2C, then 0x01.
void put_word(std::string& out, int value) {
  const auto word = static_cast<std::uint32_t>(value);
  out.push_back(static_cast<char>(word & BYTE_MASK));
  out.push_back(static_cast<char>((word >> BYTE_BITS) & BYTE_MASK));
}

// The bits of a table that holds `count` colours: it has 2 to the bits entries.
int table_bits(std::size_t count) { return static_cast<int>(std::bit_width(std::max<std::size_t>(count, 2) - 1)); }

// The table's entries past `colors` are black.
void put_table(std::string& out, std::span<const Rgb> colors) {
  // A table's size is a power of two, at least 2. For example, 5 colours give table_bits 3, so 8
  // entries, and the last 3 are black.
  const std::size_t size = std::size_t{1} << table_bits(colors.size());
  for (std::size_t i = 0; i < size; ++i) {
    const Rgb color = i < colors.size() ? colors[i] : Rgb{};
    out.push_back(static_cast<char>(color.red));
    out.push_back(static_cast<char>(color.green));
    out.push_back(static_cast<char>(color.blue));
  }
}

std::string graphics_control(std::optional<int> transparent, int delay) {
  // The packed byte holds disposal method 1 (leave the image in place) in bits 2 to 4, and sets
  // bit 0 when a transparent index is given.
  std::string out{EXTENSION, GRAPHICS_CONTROL, GRAPHICS_CONTROL_SIZE,
                  static_cast<char>(DISPOSE_DO_NOT | (transparent ? HAS_TRANSPARENT : 0))};
  // Next come the delay, the transparent index (0 when there is none) and the block terminator.
  put_word(out, delay);
  out.push_back(static_cast<char>(transparent.value_or(0)));
  out.push_back(0);
  return out;
}

}  // namespace

GifWriter::GifWriter(std::ostream& out, std::string name, int width, int height)
    : out_(out), name_(std::move(name)), width_(width), height_(height) {
  // The sizes are checked before anything is written, since the screen descriptor holds them in 16
  // bits.
  check_picture_size(name_, "a GIF", MAX_SIDE, width, height);
}

int GifWriter::code_size(int used_colors) {
  // GIF's LZW takes no code size below 2, so 1 or 2 used colours still give 2 bits. For example, 5
  // used colours give 3 bits.
  return std::max(table_bits(static_cast<std::size_t>(used_colors)), MIN_CODE_SIZE);
}

// The colours are copied, since the header that reads them is written only when the first image or
// finish comes.
void GifWriter::set_global_colors(std::span<const Rgb> colors) { global_colors_.assign(colors.begin(), colors.end()); }

std::string GifWriter::encode(const GifImage& image) {
  const GifRect& rect = image.rect;
  std::string out{IMAGE};
  put_word(out, rect.left);
  put_word(out, rect.top);
  put_word(out, rect.width);
  put_word(out, rect.height);
  const bool own_colors = !image.colors.empty();
  // The size field holds table_bits minus 1, so a 5-colour table, padded to 8 entries, is written
  // as 2.
  out.push_back(static_cast<char>(own_colors ? HAS_TABLE | (table_bits(image.colors.size()) - 1) : 0));
  if (own_colors) {
    put_table(out, image.colors);
  }
  return out + lzw_.encode(image.pixels, code_size(image.used_colors));
}

void GifWriter::write(const std::string& encoded, std::optional<int> transparent, int delay) {
  start_if_not_yet();
  // The graphics control must come before the image it applies to.
  put_out(graphics_control(transparent, delay));
  put_out(encoded);
}

void GifWriter::finish() {
  start_if_not_yet();
  put_out(std::string{TRAILER});
}

void GifWriter::start_if_not_yet() {
  if (started_) {
    return;
  }
  // started_ is set first, so if put_out throws, a later call does not write the header again.
  started_ = true;
  std::string out(SIGNATURE);
  put_word(out, width_);
  put_word(out, height_);
  const bool global = !global_colors_.empty();
  // A colour resolution of 8 bits per primary is stored as 7, beside the global table's flag and
  // size, coded as in encode.
  out.push_back(static_cast<char>(((COLOR_RESOLUTION - 1) << COLOR_RESOLUTION_SHIFT) |
                                  (global ? HAS_TABLE | (table_bits(global_colors_.size()) - 1) : 0)));
  out.push_back(0);  // background colour
  out.push_back(0);  // pixel aspect ratio
  if (global) {
    put_table(out, global_colors_);
  }
  // The identifier's length, the identifier, then one sub-block of LOOP_FOR_EVER and a zero
  // terminator.
  out += std::string{EXTENSION, APPLICATION, static_cast<char>(LOOP_APPLICATION.size())};
  out += LOOP_APPLICATION;
  out += std::string{static_cast<char>(LOOP_FOR_EVER.size())};
  out += std::string(LOOP_FOR_EVER.data(), LOOP_FOR_EVER.size());
  out.push_back(0);
  put_out(out);
}

void GifWriter::put_out(const std::string& bytes) {
  // errno is cleared so that a value left from earlier is not reported. If the failed write sets
  // none, EIO is reported instead.
  errno = 0;
  if (!out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    throw std::system_error(errno != 0 ? errno : EIO, std::generic_category(), "cannot write " + name_);
  }
}

}  // namespace textshow::play
