/*
 * Parses terminal image streams back into pictures so that tests can inspect them. read_sixels
 * expects each image to follow a cursor move, and decodes the sixel bands into a ReadPicture using
 * colour registers. read_kitty splits graphics commands into keys and payload, joins chunked
 * payloads, decodes the base64 and inflates zlib data. Both scan the stream left to right, with a
 * byte offset that the small readers advance. Any byte they cannot place is reported as a test
 * failure and reading stops. Along the way they check protocol rules: RGB colours within range,
 * registers defined once before use, and chunks of at most 4096 bytes that ask for no replies.
 */
#include "play/terminal/pixel_reading.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>
#include <charconv>

namespace textshow::play::testing {

namespace {

// Reads a decimal number at `at`; 0 where there is none.
int number_at(std::string_view text, std::size_t& at) {
  // With no digit there, from_chars leaves value at 0 and end at the start, so `at` does not move
  // and 0 is returned.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  at = static_cast<std::size_t>(end - text.data());
  return value;
}

// Reads CSI line;column H at `at`, if there is one.
bool read_cursor_move(std::string_view stream, std::size_t& at, int& line, int& column) {
  if (!stream.substr(at).starts_with("\x1b[")) {
    return false;
  }
  at += 2;
  line = number_at(stream, at) - 1;
  // A mismatch is recorded but reading goes on from the same place.
  EXPECT_EQ(stream[at], ';');
  ++at;
  column = number_at(stream, at) - 1;
  EXPECT_EQ(stream[at], 'H');
  ++at;
  return true;
}

// Sixel colours are percentages; this scales them to 0-255 rounding to nearest, so 50 percent
// gives (12750 + 50) / 100 = 128.
std::uint8_t channel(int percent) { return static_cast<std::uint8_t>(((percent * 255) + 50) / 100); }

// The body of a sixel image, from its raster attributes to the string
// terminator excluded.
void read_sixel_body(std::string_view body, SixelRead& read) {
  std::size_t at = 0;
  // The two leading numbers must both be 1; the width and the height follow, separated by a
  // semicolon.
  EXPECT_TRUE(body.starts_with("\"1;1;")) << "the raster attributes first";
  at = 5;
  ReadPicture& picture = read.picture;
  picture.width = number_at(body, at);
  ++at;
  picture.height = number_at(body, at);
  const auto size = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  picture.pixels.assign(size, Rgb{});
  picture.set.assign(size, false);
  std::map<int, Rgb> registers;
  Rgb color;
  int x = 0;
  int band = 0;
  // Each sixel character minus '?' is a 6-bit mask, and bit dy sets pixel row band + dy of column
  // x. '?' paints none of the six rows and '~' paints all of them. x moves on by one for each
  // repeat.
  const auto paint = [&](char sixel, int count) {
    for (int i = 0; i < count; ++i, ++x) {
      for (int dy = 0; dy < 6; ++dy) {
        if (((sixel - '?') & (1 << dy)) == 0) {
          continue;
        }
        const int y = band + dy;
        // A failed ASSERT returns only from the lambda, so the rest of that run is skipped while
        // reading goes on.
        ASSERT_TRUE(x < picture.width && y < picture.height) << "a pixel beyond the image at " << x << ',' << y;
        picture.pixels[picture.index_of(x, y)] = color;
        picture.set[picture.index_of(x, y)] = true;
      }
    }
  };
  while (at < body.size()) {
    const char c = body[at++];
    // #n;2;r;g;b defines register n, while #n alone selects it as the colour for the sixels that
    // follow.
    if (c == '#') {
      const int index = number_at(body, at);
      read.highest_register = std::max(read.highest_register, index);
      if (at < body.size() && body[at] == ';') {
        ++at;
        EXPECT_EQ(number_at(body, at), 2) << "colours in RGB";
        std::array<int, 3> rgb{};
        for (int& value : rgb) {
          EXPECT_EQ(body[at], ';');
          ++at;
          value = number_at(body, at);
          EXPECT_LE(value, 100);
        }
        EXPECT_FALSE(registers.contains(index)) << "register " << index << " defined twice";
        registers[index] = {channel(rgb[0]), channel(rgb[1]), channel(rgb[2])};
      } else {
        EXPECT_TRUE(registers.contains(index)) << "register " << index << " used undefined";
        // An undefined register reads as Rgb{} through operator[], which also inserts it and so
        // counts it in registers_defined.
        color = registers[index];
      }
    } else if (c == '!') {
      const int count = number_at(body, at);
      ASSERT_LT(at, body.size());
      const char sixel = body[at++];
      ASSERT_TRUE(sixel >= '?' && sixel <= '~') << "a repeat of " << static_cast<int>(sixel);
      paint(sixel, count);
    } else if (c >= '?' && c <= '~') {
      paint(c, 1);
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      band += 6;
    } else {
      // An unknown byte ends reading of this image, leaving the pixels decoded so far.
      ADD_FAILURE() << "byte " << static_cast<int>(static_cast<unsigned char>(c)) << " in a sixel image";
      return;
    }
  }
  read.registers_defined = static_cast<int>(registers.size());
}

// Each character adds 6 bits to group, and once 8 or more are held the top 8 become a byte. High
// bits beyond those fall off in unsigned arithmetic, and padding '=' ends the decoding.
std::string from_base64(std::string_view text) {
  std::string bytes;
  unsigned group = 0;
  int bits = 0;
  for (const char c : text) {
    if (c == '=') {
      break;
    }
    const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::size_t value = alphabet.find(c);
    EXPECT_NE(value, std::string_view::npos) << "not base64: " << c;
    group = (group << 6U) | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> static_cast<unsigned>(bits)) & 0xFFU);
    }
  }
  return bytes;
}

// uncompress needs the output size up front. The caller gives s*v*3, and the check below requires
// exactly that many bytes to come out.
std::string inflated(const std::string& compressed, std::size_t size) {
  std::string bytes(size, '\0');
  uLongf length = size;
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(bytes.data()), &length,
                       reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()),
            Z_OK);
  EXPECT_EQ(length, size);
  return bytes;
}

// Splits comma-separated key=value pairs; a repeated key keeps its last value.
std::map<std::string, std::string> keys_of(std::string_view text) {
  std::map<std::string, std::string> keys;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view pair = text.substr(0, comma);
    const std::size_t equals = pair.find('=');
    EXPECT_NE(equals, std::string_view::npos) << pair;
    keys[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return keys;
}

}  // namespace

std::vector<SixelRead> read_sixels(std::string_view stream) {
  std::vector<SixelRead> images;
  std::size_t at = 0;
  while (at < stream.size()) {
    SixelRead read;
    // Every sixel image must come right after its own cursor move.
    if (!read_cursor_move(stream, at, read.line, read.column)) {
      ADD_FAILURE() << "no cursor move before an image at byte " << at;
      break;
    }
    // The fixed 8-byte introducer is skipped below, and the body runs to the string terminator ESC
    // backslash.
    if (!stream.substr(at).starts_with("\x1bP0;1;0q")) {
      ADD_FAILURE() << "no sixel image at byte " << at;
      break;
    }
    at += 8;
    const std::size_t end = stream.find("\x1b\\", at);
    if (end == std::string_view::npos) {
      ADD_FAILURE() << "a sixel image without its end";
      break;
    }
    read_sixel_body(stream.substr(at, end - at), read);
    images.push_back(std::move(read));
    at = end + 2;
  }
  return images;
}

std::vector<KittyCommand> read_kitty(std::string_view stream) {
  std::vector<KittyCommand> commands;
  std::size_t at = 0;
  // The position persists across commands: a command with no cursor move before it takes the last
  // position seen, starting at 0,0.
  int line = 0;
  int column = 0;
  std::string base64;
  bool in_chunks = false;
  while (at < stream.size()) {
    if (read_cursor_move(stream, at, line, column)) {
      continue;
    }
    if (!stream.substr(at).starts_with("\x1b_G")) {
      ADD_FAILURE() << "neither a cursor move nor a graphics command at byte " << at;
      break;
    }
    at += 3;
    const std::size_t end = stream.find("\x1b\\", at);
    if (end == std::string_view::npos) {
      ADD_FAILURE() << "a graphics command without its end";
      break;
    }
    const std::string_view command = stream.substr(at, end - at);
    at = end + 2;
    const std::size_t semicolon = command.find(';');
    const std::map<std::string, std::string> keys = keys_of(command.substr(0, semicolon));
    // The payload is whatever follows the first ';'; a command with no ';' has none.
    const std::string_view payload = semicolon == std::string_view::npos ? "" : command.substr(semicolon + 1);
    EXPECT_LE(payload.size(), 4096U) << "a chunk too long";
    // A continuation chunk may carry only m and q, and adds its payload to the command its first
    // chunk opened. A first chunk opens a new command at the cursor position current at that time.
    if (in_chunks) {
      EXPECT_EQ(keys.size(), 2U) << "a chunk after the first with more than m and q";
      EXPECT_EQ(keys.at("q"), "2") << "a chunk that asks for a reply";
      ++commands.back().chunks;
    } else {
      commands.push_back({.line = line, .column = column, .keys = keys, .data = {}, .chunks = 1});
    }
    base64 += payload;
    // Only m=1 keeps the command open. Any other value, or no m at all, closes it and decodes the
    // base64 gathered so far.
    in_chunks = keys.contains("m") && keys.at("m") == "1";
    KittyCommand& last = commands.back();
    if (!in_chunks) {
      const std::string bytes = from_base64(base64);
      base64.clear();
      // o=z marks zlib data, which requires f to be 24 and is inflated to s*v*3 bytes. Otherwise
      // the decoded bytes are kept as they are.
      if (last.keys.contains("o")) {
        EXPECT_EQ(last.keys.at("o"), "z");
        EXPECT_EQ(last.keys.at("f"), "24");
        last.data = inflated(bytes, static_cast<std::size_t>(last.number("s")) *
                                        static_cast<std::size_t>(last.number("v")) * 3);
      } else {
        last.data = bytes;
      }
    }
  }
  // A stream that ends in mid-command fails here, and that command's gathered data is never
  // decoded.
  EXPECT_FALSE(in_chunks) << "a command whose last chunk never came";
  return commands;
}

}  // namespace textshow::play::testing
