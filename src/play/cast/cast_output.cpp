#include "play/cast/cast_output.hpp"

#include <string_view>

#include "play/colors/color_sequences.hpp"

namespace textshow::play {

namespace {

constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";
constexpr std::string_view CLEAR_SCREEN = "\x1b[2J";

}  // namespace

CastOutput::CastOutput(std::ostream& out, ColorDepth depth) : writer_(out, FRAME_WIDTH, FRAME_HEIGHT), depth_(depth) {
  writer_.output(Duration::zero(), std::string(HIDE_CURSOR) + std::string(CLEAR_SCREEN));
}

void CastOutput::add(const Frame& frame, int stage, Duration at) {
  const FrameColors* colors = nullptr;
  if (depth_ != ColorDepth::MONOCHROME) {
    color_frame(frame, stage, depth_, colors_);
    colors = &colors_;
  }
  const std::string changes = screen_.next(frame, colors);
  if (!changes.empty()) {
    writer_.output(at, changes);
  }
}

void CastOutput::finish(Duration end) {
  const std::string_view reset = depth_ == ColorDepth::MONOCHROME ? std::string_view() : RESET_COLORS;
  writer_.output(end, std::string(reset) + std::string(SHOW_CURSOR));
}

}  // namespace textshow::play
