#pragma once

#include <ostream>

#include "play/cast/asciicast_writer.hpp"
#include "play/cast/screen_changes.hpp"
#include "play/export/frame_output.hpp"

namespace textshow::play {

// An asciicast recording of a FRAME_WIDTH × FRAME_HEIGHT terminal that shows
// each frame at its time in its colours. It holds only what each frame
// changes on the screen: a frame that changes nothing adds no event, and
// stays until the next event's time. Each stage begins with a marker named
// after it, so that players can list the stages and jump to them.
class CastOutput : public FrameOutput {
 public:
  explicit CastOutput(std::ostream& out);

  void start_stage(std::string_view name, Duration at) override;
  void add(const ColoredFrame& frame, Duration at) override;
  void finish(Duration end) override;

 private:
  AsciicastWriter writer_;
  ScreenChanges screen_;
  bool in_color_ = false;
};

}  // namespace textshow::play
