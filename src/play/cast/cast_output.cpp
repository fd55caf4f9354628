/*
 * Feeds each frame to ScreenChanges and writes only the output it returns, so an event holds just
 * the cells that changed, and turns each stage start into a marker. The constructor hides the
 * cursor and clears the screen at time zero. finish shows the cursor again, resetting colours
 * first only when the last frame added was in colour.
 */
#include "play/cast/cast_output.hpp"

#include <string_view>

#include "play/colors/color_sequences.hpp"

namespace textshow::play {

namespace {

constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";
constexpr std::string_view CLEAR_SCREEN = "\x1b[2J";

}  // namespace

CastOutput::CastOutput(std::ostream& out) : writer_(out, FRAME_WIDTH, FRAME_HEIGHT) {
  writer_.output(Duration::zero(), std::string(HIDE_CURSOR) + std::string(CLEAR_SCREEN));
}

void CastOutput::start_stage(std::string_view name, Duration at) { writer_.marker(at, name); }

void CastOutput::add(const ColoredFrame& frame, Duration at) {
  in_color_ = frame.in_color();
  const std::string changes = screen_.next(frame);
  if (!changes.empty()) {
    writer_.output(at, changes);
  }
}

void CastOutput::finish(Duration end) {
  // in_color_ reflects only the last frame added; with no frame added it stays false, and no reset
  // is written.
  const std::string_view reset = in_color_ ? RESET_COLORS : std::string_view();
  writer_.output(end, std::string(reset) + std::string(SHOW_CURSOR));
}

}  // namespace textshow::play
