#include "play/cast/cast_output.hpp"

#include <string_view>

#include "play/colors/color_sequences.hpp"

namespace textshow::play {

namespace {

constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";
constexpr std::string_view CLEAR_SCREEN = "\x1b[2J";
constexpr std::string_view CURSOR_HOME = "\x1b[H";
constexpr std::string_view ROW_BREAK = "\r\n";

}  // namespace

std::string frame_drawing(const Frame& frame, const FrameColors* colors) {
  std::string drawing(CURSOR_HOME);
  int color = NO_COLOR_SET;
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    if (r != 0) {
      drawing += ROW_BREAK;
    }
    if (colors != nullptr) {
      append_colored(drawing, frame.row(r), row_colors(*colors, r), color);
    } else {
      drawing += frame.row(r);
    }
  }
  return drawing;
}

CastOutput::CastOutput(std::ostream& out, ColorDepth depth) : writer_(out, FRAME_WIDTH, FRAME_HEIGHT), depth_(depth) {
  writer_.output(Duration::zero(), std::string(HIDE_CURSOR) + std::string(CLEAR_SCREEN));
}

void CastOutput::add(const Frame& frame, int stage, Duration at) {
  if (depth_ == ColorDepth::MONOCHROME) {
    writer_.output(at, frame_drawing(frame));
    return;
  }
  color_frame(frame, stage, depth_, colors_);
  writer_.output(at, frame_drawing(frame, &colors_));
}

void CastOutput::finish(Duration end) {
  const std::string_view reset = depth_ == ColorDepth::MONOCHROME ? std::string_view() : RESET_COLORS;
  writer_.output(end, std::string(reset) + std::string(SHOW_CURSOR));
}

}  // namespace textshow::play
