#include "play/gif/lzw_encoder.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace textshow::play {
namespace {

constexpr int MAX_CODES = 4096;
constexpr int MAX_CODE_WIDTH = 12;

// What a reader makes of encoded pixels: the pixels, and how many clear
// codes it met, the one that opens the data included.
struct Decoded {
  std::vector<std::uint8_t> pixels;
  int clears = 0;
};

// The bytes of the sub-blocks after the code size, run together.
std::string joined_blocks(std::string_view data) {
  std::string bytes;
  for (std::size_t at = 1; at < data.size() && data[at] != 0; at += 1 + static_cast<std::uint8_t>(data[at])) {
    bytes.append(data.substr(at + 1, static_cast<std::uint8_t>(data[at])));
  }
  return bytes;
}

// A reader as a GIF decoder is one: a full table stays as it is until a clear
// code, adding no more strings.
Decoded decode(std::string_view data) {
  const int code_size = static_cast<std::uint8_t>(data[0]);
  const int clear = 1 << code_size;
  const std::string bytes = joined_blocks(data);
  Decoded decoded;
  std::vector<std::vector<std::uint8_t>> table;
  std::vector<std::uint8_t> previous;
  int width = code_size + 1;
  std::uint32_t bits = 0;
  int bit_count = 0;
  std::size_t at = 0;
  for (;;) {
    while (bit_count < width) {
      bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes.at(at++))) << bit_count;
      bit_count += 8;
    }
    const int code = static_cast<int>(bits & ((1U << width) - 1));
    bits >>= width;
    bit_count -= width;
    if (code == clear) {
      ++decoded.clears;
      table.assign(static_cast<std::size_t>(clear) + 2, {});
      for (int symbol = 0; symbol < clear; ++symbol) {
        table[static_cast<std::size_t>(symbol)] = {static_cast<std::uint8_t>(symbol)};
      }
      width = code_size + 1;
      previous.clear();
      continue;
    }
    if (code == clear + 1) {
      return decoded;
    }
    std::vector<std::uint8_t> string = code < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(code)]
                                                                                : previous;
    if (code >= static_cast<int>(table.size())) {
      string.push_back(previous.at(0));
    }
    if (!previous.empty() && table.size() < MAX_CODES) {
      previous.push_back(string[0]);
      table.push_back(previous);
      if (table.size() == (1U << width) && width < MAX_CODE_WIDTH) {
        ++width;
      }
    }
    decoded.pixels.insert(decoded.pixels.end(), string.begin(), string.end());
    previous = string;
  }
}

// `count` pixels going round `cycle`.
std::vector<std::uint8_t> repeating(const std::vector<std::uint8_t>& cycle, std::size_t count) {
  std::vector<std::uint8_t> pixels;
  while (pixels.size() < count) {
    pixels.insert(pixels.end(), cycle.begin(), cycle.end());
  }
  pixels.resize(count);
  return pixels;
}

// `count` pixels below 2 to the `bits` that hardly repeat, as a linear
// congruential generator gives them from `seed`.
std::vector<std::uint8_t> noise(int bits, std::size_t count, std::uint32_t seed = 1) {
  std::vector<std::uint8_t> pixels;
  std::uint32_t state = seed;
  for (std::size_t i = 0; i < count; ++i) {
    state = (state * 1103515245U) + 12345U;
    pixels.push_back(static_cast<std::uint8_t>((state >> 16) & ((1U << bits) - 1)));
  }
  return pixels;
}

std::vector<std::uint8_t> joined(std::vector<std::uint8_t> first, const std::vector<std::uint8_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct Case {
  const char* name;
  std::vector<std::uint8_t> pixels;
  int code_size;
  int least_clears;
  int most_clears;
};

// A picture that repeats itself: a stretch of noise long enough to fill the
// table over and over.
std::vector<std::uint8_t> repeated_noise() { return repeating(noise(4, 3000), 300000); }

TEST(LzwEncoder, WritesWhatAReaderReadsBackAndStartsTheTableAgainOnlyWhenItStopsServing) {
  const std::vector<Case> cases = {
      {"one pixel", {3}, 2, 1, 1},
      {"a run of one colour", repeating({5}, 100000), 3, 1, 1},
      {"a picture the full table goes on serving", repeated_noise(), 4, 1, 1},
      {"every value of eight bits", noise(8, 30000), 8, 1, 8},
      // The pattern fills the table with strings of no use to the noise after
      // it, so the table must start again.
      {"a repeated picture then noise", joined(repeated_noise(), noise(4, 60000, 7)), 4, 2, 20},
  };
  LzwEncoder encoder;
  for (const Case& c : cases) {
    const Decoded decoded = decode(encoder.encode(c.pixels, c.code_size));
    EXPECT_TRUE(decoded.pixels == c.pixels) << c.name;
    EXPECT_GE(decoded.clears, c.least_clears) << c.name;
    EXPECT_LE(decoded.clears, c.most_clears) << c.name;
  }
}

TEST(LzwEncoder, WritesAPictureThatRepeatsItselfShorterThanAFreshTableEachTimeWould) {
  // A table started again each time it fills learns the picture afresh from
  // strings of a pixel or two; a kept one goes on with the long strings it
  // learnt.
  LzwEncoder encoder;
  EXPECT_LT(encoder.encode(repeated_noise(), 4).size(), 150000U) << "a table started again each time makes 166,762 bytes";
}

}  // namespace
}  // namespace textshow::play
