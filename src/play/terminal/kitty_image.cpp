#include "play/terminal/kitty_image.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string_view>

#include "play/terminal/terminal_numbers.hpp"

namespace textshow::play {

namespace {

// The number of the picture's image: one the show alone uses.
constexpr std::string_view IMAGE_ID = "i=1635";
// No reply from the terminal: its replies would come in as keys.
constexpr std::string_view QUIET = "q=2";
// The most base64 a chunk of the data holds.
constexpr std::size_t CHUNK = 4096;
// Fast compression: the pictures are mostly black, and a frame has a few
// milliseconds.
constexpr int COMPRESSION_LEVEL = 1;

constexpr std::string_view BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void append_base64(std::span<const unsigned char> bytes, std::string& out) {
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned group = (bytes[i] << 16U) | (bytes[i + 1] << 8U) | bytes[i + 2];
    for (const unsigned shift : {18U, 12U, 6U, 0U}) {
      out += BASE64[(group >> shift) & 63U];
    }
  }
  if (i == bytes.size()) {
    return;
  }
  const bool two = i + 2 == bytes.size();
  const unsigned group = (bytes[i] << 16U) | (two ? bytes[i + 1] << 8U : 0U);
  out += BASE64[(group >> 18U) & 63U];
  out += BASE64[(group >> 12U) & 63U];
  out += two ? BASE64[(group >> 6U) & 63U] : '=';
  out += '=';
}

// Appends the command of `keys` with `data`, split into chunks: the keys go
// with the first, each chunk says whether more follow, and each asks for no
// reply again (kitty reads q from the chunk that ends the command).
void write_chunks(std::string_view keys, std::span<const unsigned char> data, std::string& out) {
  // Three bytes make four characters: whole chunks of base64.
  constexpr std::size_t BYTES = CHUNK / 4 * 3;
  std::size_t at = 0;
  do {
    const std::size_t size = std::min(BYTES, data.size() - at);
    const bool more = at + size < data.size();
    out += "\x1b_G";
    out += at == 0 ? keys : QUIET;
    out += ',';
    out += more ? "m=1;" : "m=0;";
    append_base64(data.subspan(at, size), out);
    out += "\x1b\\";
    at += size;
  } while (at < data.size());
}

void append_key(std::string_view key, int value, std::string& out) {
  out += ',';
  out += key;
  out += '=';
  append_number(value, out);
}

}  // namespace

void KittyImage::send(const PixelImage& image, std::string& out) {
  remove(out);
  move_cursor(image.line, image.column, out);
  write_command("a=T,C=1", image, out);
}

void KittyImage::edit(const PixelImage& image, int x, int y, std::string& out) {
  // Frame 1 is the image itself: editing it redraws its placement.
  std::string keys = "a=f,r=1";
  append_key("x", x, keys);
  append_key("y", y, keys);
  write_command(keys, image, out);
}

// Appends the command of `action`'s keys that carries the pixels of `image`.
void KittyImage::write_command(std::string_view action, const PixelImage& image, std::string& out) {
  std::string keys(action);
  keys += ",f=24,o=z,";
  keys += IMAGE_ID;
  append_key("s", image.width, keys);
  append_key("v", image.height, keys);
  keys += ',';
  keys += QUIET;
  compress(image);
  write_chunks(keys, compressed_, out);
}

void KittyImage::remove(std::string& out) {
  out += "\x1b_Ga=d,d=I,";
  out += QUIET;
  out += ',';
  out += IMAGE_ID;
  out += "\x1b\\";
}

// Compresses the RGB of `image` into compressed_.
void KittyImage::compress(const PixelImage& image) {
  rgb_.resize(image.pixels.size() * 3);
  auto at = rgb_.begin();
  const std::array<Rgb, PIXEL_KEYS>& colors = key_colors();
  for (const PixelKey key : image.pixels) {
    const Rgb rgb = colors[key];
    *at++ = rgb.red;
    *at++ = rgb.green;
    *at++ = rgb.blue;
  }
  uLongf size = compressBound(static_cast<uLong>(rgb_.size()));
  compressed_.resize(size);
  if (compress2(compressed_.data(), &size, rgb_.data(), static_cast<uLong>(rgb_.size()), COMPRESSION_LEVEL) != Z_OK) {
    throw std::runtime_error("cannot compress a picture for the terminal");
  }
  compressed_.resize(size);
}

}  // namespace textshow::play
