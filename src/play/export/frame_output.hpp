#pragma once

#include <string_view>

#include "play/colors/colored_frame.hpp"
#include "play/timeline/pacer.hpp"

namespace textshow::play {

// One output of the export pipeline (the asciicast recording, the GIF, the
// SVG): it only encodes what it is handed. The pipeline reads the frames,
// keeps the show's time, takes the excerpt and colours each frame once. It
// also honours the stop signals: its feed lets them through every few frames
// and while it waits for the stream, and stops handing out frames once one
// has come (FrameFeed::next_frame). An output is made with the writer it
// writes to, and draws each frame in the colours it comes in, or in none if
// it comes in MONOCHROME.
class FrameOutput {
 public:
  FrameOutput() = default;
  virtual ~FrameOutput() = default;
  FrameOutput(const FrameOutput&) = delete;
  FrameOutput& operator=(const FrameOutput&) = delete;

  // The stage called `name` begins at `at`: called before the first frame of
  // each stage of the excerpt that brings one.
  virtual void start_stage(std::string_view /*name*/, Duration /*at*/) {}

  // `frame` goes on the screen at `at` from the start of the output (0 for
  // the first frame); times never decrease. Every frame of an output comes
  // in the same colour depth.
  virtual void add(const ColoredFrame& frame, Duration at) = 0;

  // Whether the output holds all it needs before the excerpt ends, as a
  // still of one moment does: the pipeline then reads no more frames.
  virtual bool complete() const { return false; }

  // The last frame added stays until `end`, where the output ends. Called
  // once, after at least one frame, and only for an output that is complete:
  // a stop signal or a failure leaves it unfinished.
  virtual void finish(Duration end) = 0;
};

}  // namespace textshow::play
