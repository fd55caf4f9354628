#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "play/export/frame_output.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/pixels/frame_schedule.hpp"

namespace textshow::play {

// A PNG of the one frame that the GIF of the same frames shows at the moment
// `at` from its start, pixel for pixel: drawn in `atlas` in its colours. It
// is complete once that frame is known, so that no
// frame after it need be read, and nothing is drawn but that frame.
class PngOutput : public FrameOutput {
 public:
  // Writes to `out`, which messages call `name`, once finished.
  PngOutput(std::ostream& out, std::string name, const GlyphAtlas& atlas, Duration at);

  void add(const ColoredFrame& frame, Duration at) override;
  bool complete() const override { return chosen_.has_value(); }

  // Writes the PNG. Throws std::runtime_error if the frames end before the
  // moment, or the PNG cannot be written.
  void finish(Duration end) override;

 private:
  void consider(const ColoredFrame& frame, int delay);

  std::ostream& out_;
  std::string name_;
  const GlyphAtlas& atlas_;
  Duration at_;
  FrameSchedule schedule_;
  // The hundredths of a second that the frames before it were shown for.
  int shown_until_ = 0;
  std::optional<ColoredFrame> chosen_;
};

}  // namespace textshow::play
