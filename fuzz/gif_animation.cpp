// Feeds the GIF renderer the frames of any stream, coloured by a stage the
// input chooses: what it writes must read back as a whole GIF of the
// picture's size, with no more images than frames, as the tests read GIFs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "play/colors/colored_frame.hpp"
#include "play/gif/gif_animation.hpp"
#include "play/gif/gif_reading.hpp"
#include "play/gif/gif_writer.hpp"
#include "play/glyphs/glyph_atlas.hpp"
#include "play/input/frame_splitter.hpp"
#include "play/timeline/stage_plan.hpp"

namespace {

using namespace textshow::play;
using textshow::play::testing::DecodedGif;

constexpr int DELAY = 4;

const GlyphAtlas& atlas() { return testing::default_atlas(); }

// Whether `bytes` read back as a whole GIF of the picture's size, with 1 to
// `frame_count` images.
bool reads_back(std::string_view bytes, std::size_t frame_count) {
  DecodedGif gif;
  try {
    gif = testing::decode_gif(bytes);
  } catch (const std::runtime_error&) {
    return false;
  }
  return gif.width == GifAnimation::width(atlas()) && gif.height == GifAnimation::height(atlas()) &&
         !gif.images.empty() && gif.images.size() <= frame_count;
}

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the entry libFuzzer calls.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  // One of the show's stages or the after-show.
  static const StagePlan plan = StagePlan::of_show();
  const textshow::ColorRule stage = plan.stage(data[0] % plan.count()).colors;
  const std::vector<Frame> frames = split_frames(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (frames.empty()) {
    return 0;
  }
  std::ostringstream out;
  {
    GifWriter writer(out, "fuzz output", GifAnimation::width(atlas()), GifAnimation::height(atlas()));
    GifAnimation animation(atlas(), writer);
    for (const Frame& frame : frames) {
      animation.add(ColoredFrame(frame, stage, ColorDepth::COLORS_256), DELAY);
    }
    writer.finish();
  }
  if (!reads_back(out.str(), frames.size())) {
    std::abort();
  }
  return 0;
}
