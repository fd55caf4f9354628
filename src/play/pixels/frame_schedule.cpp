#include "play/pixels/frame_schedule.hpp"

#include <utility>

namespace textshow::play {

void FrameSchedule::add(const ColoredFrame& frame, Duration at) {
  put_waiting(at);
  waiting_ = frame;
}

// The last frame is shown even if it stays less than a delay can hold.
void FrameSchedule::finish(Duration end) {
  put_waiting(end);
  if (left_out_) {
    show_(*left_out_, delays_.last_frame_until(TimePoint{} + end));
    left_out_.reset();
  }
}

void FrameSchedule::put_waiting(Duration until) {
  if (!waiting_) {
    return;
  }
  if (const std::optional<int> delay = delays_.frame_until(TimePoint{} + until)) {
    show_(*waiting_, *delay);
    left_out_.reset();
  } else {
    left_out_ = std::move(waiting_);
  }
  waiting_.reset();
}

}  // namespace textshow::play
