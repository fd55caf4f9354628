/*
 * Frames pass from the schedule, which turns their times into delays, to the animation, which
 * draws them in the atlas and hands them to the writer.
 */
#include "play/gif/gif_output.hpp"

#include <utility>

namespace textshow::play {

// Members are built in declaration order, so writer_ exists before animation_ takes it and
// animation_ exists before the schedule's callback can reach it.
GifOutput::GifOutput(std::ostream& out, std::string name, const GlyphAtlas& atlas)
    : writer_(out, std::move(name), GifAnimation::width(atlas), GifAnimation::height(atlas)),
      animation_(atlas, writer_),
      schedule_([this](const ColoredFrame& frame, int delay) { animation_.add(frame, delay); }) {}

void GifOutput::add(const ColoredFrame& frame, Duration at) { schedule_.add(frame, at); }

void GifOutput::finish(Duration end) {
  schedule_.finish(end);
  // The trailer follows the schedule's last frame, so it ends the file.
  writer_.finish();
}

}  // namespace textshow::play
