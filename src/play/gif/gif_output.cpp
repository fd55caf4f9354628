#include "play/gif/gif_output.hpp"

#include <utility>

namespace textshow::play {

GifOutput::GifOutput(std::ostream& out, std::string name, const GlyphAtlas& atlas)
    : writer_(out, std::move(name), GifAnimation::width(atlas), GifAnimation::height(atlas)),
      animation_(atlas, writer_) {}

void GifOutput::add(const ColoredFrame& frame, Duration at) {
  put_waiting(at);
  waiting_ = frame;
}

// The last frame is shown even if it stays less than a GIF delay can hold.
void GifOutput::finish(Duration end) {
  put_waiting(end);
  if (left_out_) {
    animation_.add(*left_out_, delays_.last_frame_until(TimePoint{} + end));
  }
  writer_.finish();
}

void GifOutput::put_waiting(Duration until) {
  if (!waiting_) {
    return;
  }
  if (const std::optional<int> delay = delays_.frame_until(TimePoint{} + until)) {
    animation_.add(*waiting_, *delay);
    left_out_.reset();
  } else {
    left_out_ = std::move(waiting_);
  }
  waiting_.reset();
}

}  // namespace textshow::play
