/*
 * Builds test frames: the show's frames, built once and shared; frames blank but for given rows;
 * and frames in plain colour.
 */
#include "support/frames.hpp"

#include "play/input/show_frames.hpp"

namespace textshow::play::testing {

const std::vector<Frame>& the_show() {
  // A function-local static runs show_frames on the first call only, and later calls return the
  // same vector.
  static const std::vector<Frame> frames = show_frames();
  return frames;
}

Frame frame_of(std::initializer_list<std::pair<int, std::string_view>> rows) {
  Frame frame;
  for (const auto& [r, text] : rows) {
    frame.set_row(r, text);
  }
  return frame;
}

ColoredFrame monochrome(const Frame& frame) {
  FrameColors colors{};
  colors.fill(PLAIN_COLOR);
  return {frame, colors, ColorDepth::MONOCHROME};
}

}  // namespace textshow::play::testing
