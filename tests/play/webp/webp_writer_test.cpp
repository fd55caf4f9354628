#include "play/webp/webp_writer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace textshow::play {
namespace {

// A stream that cannot be sought back, as a pipe.
class PipeBuffer : public std::stringbuf {
 protected:
  pos_type seekoff(off_type /*off*/, std::ios_base::seekdir /*dir*/, std::ios_base::openmode /*which*/) override {
    return pos_type(off_type(-1));
  }
};

// Pixels that no encoder can make smaller than they are.
std::vector<std::uint32_t> noise(int count, std::mt19937& random) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(count));
  for (std::uint32_t& pixel : pixels) {
    pixel = random() | 0xFF000000U;
  }
  return pixels;
}

// An endless stream piped into a WebP on a pipe must not take all memory:
// what is held for the pipe is bounded, and the writer says so past it.
TEST(WebpWriter, RefusesToHoldMoreThanItsBoundForAPipe) {
  constexpr int SIDE = 1024;
  constexpr int MOST_FRAMES = 40;  // 4 MiB of noise each: far past the bound
  PipeBuffer buffer;
  std::ostream pipe(&buffer);
  WebpWriter writer(pipe, "a pipe", SIDE, SIDE);
  std::mt19937 random(1);
  const PixelRect whole{.left = 0, .top = 0, .width = SIDE, .height = SIDE};
  int frames = 0;
  try {
    for (; frames < MOST_FRAMES; ++frames) {
      const std::vector<std::uint32_t> pixels = noise(SIDE * SIDE, random);
      writer.add({.rect = whole, .pixels = pixels}, 1);
    }
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("write it to a file"), std::string::npos) << error.what();
  }
  EXPECT_LT(frames, MOST_FRAMES) << "the WebP held for the pipe grew without bound";
  EXPECT_TRUE(buffer.str().empty()) << "nothing goes to a pipe before the WebP is whole";
}

}  // namespace
}  // namespace textshow::play
