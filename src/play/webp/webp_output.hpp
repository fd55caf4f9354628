#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "play/export/frame_output.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/pixels/frame_schedule.hpp"
#include "play/pixels/picture_changes.hpp"
#include "play/webp/encoded_changes.hpp"
#include "play/webp/webp_writer.hpp"

namespace textshow::play {

// A lossless animated WebP of the frames, pixel for pixel the GIF's: each
// drawn in `atlas` in its colours, shown for the GIF's delays. Each frame
// of the WebP holds only the rectangle of pixels that changed; where most
// of them stayed as they were, those are left transparent. A change of
// picture that comes again is not encoded again.
class WebpOutput : public FrameOutput {
 public:
  // Writes the WebP's header to `out`, which messages call `name`. Throws
  // std::system_error if it cannot.
  WebpOutput(std::ostream& out, std::string name, const GlyphAtlas& atlas);

  void add(const ColoredFrame& frame, Duration at) override;
  void finish(Duration end) override;

 private:
  void show(const ColoredFrame& frame, int delay);
  std::vector<std::uint32_t>& pixels_of(const PixelRect& rect);
  bool mostly_unchanged(const PixelRect& rect) const;

  // The writer first: it refuses a picture too large before one is made.
  WebpWriter writer_;
  PictureChanges picture_;
  FrameSchedule schedule_;
  EncodedChanges changes_;
  std::array<std::uint32_t, PIXEL_KEYS> argb_of_key_{};
  std::vector<std::uint32_t> pixels_;
};

}  // namespace textshow::play
