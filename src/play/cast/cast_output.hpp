#pragma once

#include <ostream>
#include <string>

#include "play/cast/asciicast_writer.hpp"
#include "play/colors/palette.hpp"
#include "play/export/frame_output.hpp"

namespace textshow::play {

// The terminal output that draws `frame` from the top-left corner over the
// frame before it, rows joined by CR LF and no line end after the last, so
// that a terminal of the frame's size never scrolls; given `colors`, every
// cell in its colour.
std::string frame_drawing(const Frame& frame, const FrameColors* colors = nullptr);

// An asciicast recording of a FRAME_WIDTH × FRAME_HEIGHT terminal that shows
// each frame at its time, in the colours of its stage at `depth`.
class CastOutput : public FrameOutput {
 public:
  CastOutput(std::ostream& out, ColorDepth depth);

  void add(const Frame& frame, int stage, Duration at) override;
  void finish(Duration end) override;

 private:
  AsciicastWriter writer_;
  ColorDepth depth_;
  FrameColors colors_{};
};

}  // namespace textshow::play
