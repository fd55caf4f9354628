#include "play/gif/gif_output.hpp"

#include <utility>

namespace textshow::play {

GifOutput::GifOutput(std::ostream& out, std::string name, const GlyphAtlas& atlas, ColorDepth depth)
    : writer_(out, std::move(name), GifAnimation::width(atlas), GifAnimation::height(atlas)),
      animation_(atlas, writer_),
      depth_(depth) {}

void GifOutput::add(const Frame& frame, int stage, Duration at) {
  put_waiting(at);
  waiting_ = Waiting{frame, stage};
}

// The last frame is shown even if it stays less than a GIF delay can hold.
void GifOutput::finish(Duration end) {
  put_waiting(end);
  if (left_out_) {
    animation_.add(left_out_->frame, colors_of(*left_out_), delays_.last_frame_until(TimePoint{} + end));
  }
  writer_.finish();
}

void GifOutput::put_waiting(Duration until) {
  if (!waiting_) {
    return;
  }
  if (const std::optional<int> delay = delays_.frame_until(TimePoint{} + until)) {
    animation_.add(waiting_->frame, colors_of(*waiting_), *delay);
    left_out_.reset();
  } else {
    left_out_ = std::move(waiting_);
  }
  waiting_.reset();
}

std::span<const std::uint8_t> GifOutput::colors_of(const Waiting& waiting) {
  if (depth_ == ColorDepth::MONOCHROME) {
    return {};
  }
  color_frame(waiting.frame, waiting.stage, depth_, colors_);
  return colors_;
}

}  // namespace textshow::play
