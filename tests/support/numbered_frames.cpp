/*
 * Builds frames and streams that carry their own numbers, so a test can read back which frame or
 * row came out, and counts out the frame numbers a test should expect.
 */
#include "support/numbered_frames.hpp"

#include <cstddef>
#include <numeric>

#include "console/frame_size.hpp"

namespace textshow::play::testing {

std::vector<Frame> numbered_frames(int count) {
  std::vector<Frame> frames(static_cast<std::size_t>(count));
  for (int f = 0; f < count; ++f) {
    frames[static_cast<std::size_t>(f)].set_row(0, std::to_string(f));
  }
  return frames;
}

std::string numbered_stream(int first, int count) {
  std::string text;
  for (int f = first; f < first + count; ++f) {
    // The number has no line end of its own, so the first of the FRAME_HEIGHT LFs ends its row and
    // the rest end blank rows.
    text += std::to_string(f) + std::string(FRAME_HEIGHT, '\n');
  }
  return text;
}

std::string numbered_row(int frame, int row) {
  std::string text = std::to_string(frame) + "." + std::to_string(row);
  // resize pads a short label with spaces and cuts one longer than FRAME_WIDTH, so each row is
  // exactly the frame's width.
  text.resize(FRAME_WIDTH, ' ');
  return text;
}

std::string stream_numbered_by_row(int count, std::string_view line_end) {
  std::string stream;
  for (int f = 0; f < count; ++f) {
    for (int r = 0; r < FRAME_HEIGHT; ++r) {
      stream += numbered_row(f, r);
      stream += line_end;
    }
  }
  return stream;
}

std::vector<int> counting(int first, int count) {
  std::vector<int> numbers(static_cast<std::size_t>(count));
  // iota fills the numbers one up from `first`: counting(3, 3) gives 3, 4, 5.
  std::iota(numbers.begin(), numbers.end(), first);
  return numbers;
}

}  // namespace textshow::play::testing
