#pragma once

#include <functional>
#include <optional>

#include "play/colors/colored_frame.hpp"
#include "play/pixels/gif_delays.hpp"
#include "play/timeline/pacer.hpp"

namespace textshow::play {

// Which frames an animated picture shows and for how many hundredths of a
// second each: a frame waits for the time of the one after it; one too short
// for a delay is left out, and the next frame takes its time; the last one
// left out is shown at the end if no frame came after it.
class FrameSchedule {
 public:
  // Called with each frame to show, in order, once its delay is known.
  using Show = std::function<void(const ColoredFrame& frame, int delay)>;

  explicit FrameSchedule(Show show) : show_(std::move(show)) {}

  // `frame` is due `at` from the start (0 for the first); times never decrease.
  void add(const ColoredFrame& frame, Duration at);

  // The last frame stays until `end`.
  void finish(Duration end);

 private:
  void put_waiting(Duration until);

  Show show_;
  GifDelays delays_{TimePoint{}};
  std::optional<ColoredFrame> waiting_;
  std::optional<ColoredFrame> left_out_;
};

}  // namespace textshow::play
