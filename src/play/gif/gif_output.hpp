#pragma once

#include <ostream>
#include <string>

#include "play/export/frame_output.hpp"
#include "play/gif/gif_animation.hpp"
#include "play/gif/gif_writer.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/pixels/frame_schedule.hpp"

namespace textshow::play {

// An animated GIF of the frames, each drawn in `atlas` in its colours and
// staying until the next one's time. A GIF gives each image its delay as it
// is written, so every frame waits for the time of the one after it; one too
// short for a GIF delay is left out, and the next frame takes its time.
class GifOutput : public FrameOutput {
 public:
  // Writes the GIF's header to `out`, which messages call `name`. Throws
  // std::system_error if it cannot.
  GifOutput(std::ostream& out, std::string name, const GlyphAtlas& atlas);

  void add(const ColoredFrame& frame, Duration at) override;
  void finish(Duration end) override;

 private:
  GifWriter writer_;
  GifAnimation animation_;
  FrameSchedule schedule_;
};

}  // namespace textshow::play
