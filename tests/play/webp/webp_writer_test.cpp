#include "play/webp/webp_writer.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace textshow::play {
namespace {

// A stream that cannot be sought back, as a pipe.
class PipeBuffer : public std::stringbuf {
 protected:
  pos_type seekoff(off_type /*off*/, std::ios_base::seekdir /*dir*/, std::ios_base::openmode /*which*/) override {
    return pos_type(off_type(-1));
  }
};

// An endless stream piped into a WebP on a pipe must not take all memory:
// what is held for the pipe is bounded, and the writer says so past it.
TEST(WebpWriter, RefusesToHoldMoreThanItsBoundForAPipe) {
  constexpr int SIDE = 1024;
  constexpr int MOST_FRAMES = 40;  // 4 MiB each: far past the bound
  PipeBuffer buffer;
  std::ostream pipe(&buffer);
  WebpWriter writer(pipe, "a pipe", SIDE, SIDE);
  const PixelRect whole{.left = 0, .top = 0, .width = SIDE, .height = SIDE};
  // As large as a frame of noise, which no encoder makes smaller.
  const std::string image(static_cast<std::size_t>(SIDE) * SIDE * 4, '\x5A');
  int frames = 0;
  try {
    for (; frames < MOST_FRAMES; ++frames) {
      writer.add(whole, image, 1);
    }
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("write it to a file"), std::string::npos) << error.what();
  }
  EXPECT_LT(frames, MOST_FRAMES) << "the WebP held for the pipe grew without bound";
  EXPECT_TRUE(buffer.str().empty()) << "nothing goes to a pipe before the WebP is whole";
}

}  // namespace
}  // namespace textshow::play
