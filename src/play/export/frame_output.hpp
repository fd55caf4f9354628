#pragma once

#include "play/input/frame.hpp"
#include "play/timeline/pacer.hpp"

namespace textshow::play {

// One output of the export pipeline (the asciicast recording, the GIF, the
// SVG): it only encodes what it is handed. The pipeline reads the frames,
// keeps the show's time, takes the excerpt and honours the stop signals; an
// output is made with the writer it writes to and the colour depth it draws
// in, and colours a frame itself, only if it draws in colour.
class FrameOutput {
 public:
  FrameOutput() = default;
  virtual ~FrameOutput() = default;
  FrameOutput(const FrameOutput&) = delete;
  FrameOutput& operator=(const FrameOutput&) = delete;

  // `frame`, of the stage with index `stage` in the show's plan, goes on the
  // screen at `at` from the start of the output (0 for the first frame);
  // times never decrease.
  virtual void add(const Frame& frame, int stage, Duration at) = 0;

  // The last frame added stays until `end`, where the output ends. Called
  // once, after at least one frame, and only for an output that is complete:
  // a stop signal or a failure leaves it unfinished.
  virtual void finish(Duration end) = 0;
};

}  // namespace textshow::play
