#pragma once

#include <ostream>

#include "play/cast/asciicast_writer.hpp"
#include "play/cast/screen_changes.hpp"
#include "play/colors/palette.hpp"
#include "play/export/frame_output.hpp"

namespace textshow::play {

// An asciicast recording of a FRAME_WIDTH × FRAME_HEIGHT terminal that shows
// each frame at its time, in the colours of its stage at `depth`. It holds
// only what each frame changes on the screen: a frame that changes nothing
// adds no event, and stays until the next event's time.
class CastOutput : public FrameOutput {
 public:
  CastOutput(std::ostream& out, ColorDepth depth);

  void add(const Frame& frame, int stage, Duration at) override;
  void finish(Duration end) override;

 private:
  AsciicastWriter writer_;
  ScreenChanges screen_;
  ColorDepth depth_;
  FrameColors colors_{};
};

}  // namespace textshow::play
