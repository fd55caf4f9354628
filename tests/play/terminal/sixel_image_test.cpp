#include "play/terminal/sixel_image.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "play/terminal/pixel_reading.hpp"

namespace textshow::play {
namespace {

using testing::read_sixels;
using testing::SixelRead;

// Whether two colours are the same but for the percent a register keeps.
bool near(Rgb a, Rgb b) {
  return std::abs(a.red - b.red) <= 2 && std::abs(a.green - b.green) <= 2 && std::abs(a.blue - b.blue) <= 2;
}

SixelRead written(const std::vector<PixelKey>& pixels, int width, int height) {
  SixelImage sixel;
  std::string out;
  sixel.write({.pixels = pixels, .width = width, .height = height, .line = 3, .column = 7}, out);
  std::vector<SixelRead> read = read_sixels(out);
  EXPECT_EQ(read.size(), 1U);
  return read.empty() ? SixelRead{} : read.front();
}

// Every pixel painted in its own colour, black too, and none below the
// image in its last band of six rows, whatever the height.
TEST(SixelImage, PaintsEveryPixelInItsColourAndNoneBeyond) {
  for (const int height : {1, 5, 6, 7, 15, 30}) {
    SCOPED_TRACE("height " + std::to_string(height));
    constexpr int WIDTH = 23;
    std::vector<PixelKey> pixels;
    pixels.reserve(static_cast<std::size_t>(WIDTH) * static_cast<std::size_t>(height));
    for (int i = 0; i < WIDTH * height; ++i) {
      pixels.push_back(i % 5 == 0 ? 0 : key_of(static_cast<std::uint8_t>(16 + (i % 7)), 1 + (i % 3)));
    }
    const SixelRead read = written(pixels, WIDTH, height);
    EXPECT_EQ(read.line, 3);
    EXPECT_EQ(read.column, 7);
    ASSERT_EQ(read.picture.width, WIDTH);
    ASSERT_EQ(read.picture.height, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        ASSERT_TRUE(read.picture.is_set(x, y)) << x << ',' << y;
        ASSERT_TRUE(near(read.picture.at(x, y), rgb_of(pixels[static_cast<std::size_t>((y * WIDTH) + x)])))
            << x << ',' << y;
      }
    }
    std::set<PixelKey> keys(pixels.begin(), pixels.end());
    keys.insert(0);
    EXPECT_EQ(read.registers_defined, static_cast<int>(keys.size())) << "black and the colours used, no more";
  }
}

TEST(SixelImage, DefinesAtMostTheRegistersATerminalHasAndTakesTheNearestBeyond) {
  std::vector<PixelKey> pixels;
  for (int color = 0; color < 256; ++color) {
    for (int level = 1; level < INK_LEVELS; ++level) {
      pixels.push_back(key_of(static_cast<std::uint8_t>(color), level));
    }
  }
  const int width = static_cast<int>(pixels.size());
  const SixelRead read = written(pixels, width, 1);
  EXPECT_EQ(read.registers_defined, PALETTE_COLORS);
  EXPECT_LT(read.highest_register, PALETTE_COLORS);
  // Black, then the colours in the order met, until the registers are full.
  std::vector<Rgb> defined{Rgb{}};
  for (std::size_t i = 0; i + 1 < PALETTE_COLORS; ++i) {
    defined.push_back(rgb_of(pixels[i]));
  }
  const auto distance = [](Rgb a, Rgb b) {
    return std::hypot(a.red - b.red, a.green - b.green, a.blue - b.blue);
  };
  for (int x = 0; x < width; ++x) {
    const Rgb wanted = rgb_of(pixels[static_cast<std::size_t>(x)]);
    double nearest = distance(defined[0], wanted);
    for (const Rgb& color : defined) {
      nearest = std::min(nearest, distance(color, wanted));
    }
    EXPECT_LE(distance(read.picture.at(x, 0), wanted), nearest + 4) << "pixel " << x;
  }
}

// A plain black image, and one with a single colour across it, take a few
// bytes a band of six rows: runs are repeated.
TEST(SixelImage, RepeatsRuns) {
  constexpr int WIDTH = 300;
  constexpr int HEIGHT = 60;
  for (const PixelKey key : {PixelKey{0}, key_of(196, INK_LEVELS - 1)}) {
    SixelImage sixel;
    std::string out;
    const std::vector<PixelKey> pixels(static_cast<std::size_t>(WIDTH * HEIGHT), key);
    sixel.write({.pixels = pixels, .width = WIDTH, .height = HEIGHT, .line = 0, .column = 0}, out);
    EXPECT_LT(out.size(), 100U + (HEIGHT / 6 * 20U)) << "key " << key;
  }
}

}  // namespace
}  // namespace textshow::play
