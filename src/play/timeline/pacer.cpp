/*
 * Paces frames by turning a rate and a stage's multiplier into a frame's stay, stepping the rate
 * up or down, and moving the Pacer's due time past frames shown or skipped.
 */
#include "play/timeline/pacer.hpp"

#include <algorithm>

namespace textshow::play {

Duration frame_duration(int fps, int multiplier) {
  const int units = std::max(multiplier, 1);
  return std::chrono::duration_cast<Duration>(std::chrono::seconds(units)) / fps;
}

int faster_fps(int fps) {
  // From 4 up steps 1 to 5, from 5 up steps 5 to 10; down, 10 goes to 5 and 5 to 4.
  const int step = fps < FINE_STEPS_UP_TO ? FINE_FPS_STEP : FPS_STEP;
  return std::min(fps + step, MAX_FPS);
}

int slower_fps(int fps) {
  const int step = fps <= FINE_STEPS_UP_TO ? FINE_FPS_STEP : FPS_STEP;
  return std::max(fps - step, MIN_FPS);
}

Duration Pacer::wait_from(TimePoint now) const { return std::max(due_ - now, Duration::zero()); }

bool Pacer::missed(TimePoint now, int multiplier) const {
  return now >= due_ + frame_duration(fps_, multiplier);
}

void Pacer::advance_past_shown(TimePoint now, int multiplier) {
  const Duration stay = frame_duration(fps_, multiplier);
  // With due 0 and a stay of 40 ms, a frame shown at 30 makes the next due at 40, and one shown at
  // 50 makes it due at 90.
  const TimePoint from = now - due_ > stay ? now : due_;
  due_ = from + stay;
}

}  // namespace textshow::play
