#include "play/webp/webp_output.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "play/gif/gif_reading.hpp"
#include "play/export/frame_pipeline.hpp"
#include "play/gif/gif_output.hpp"
#include "play/input/frame_feed.hpp"
#include "play/input/show_frames.hpp"
#include "play/timeline/stage_plan.hpp"
#include "play/webp/webp_reading.hpp"

namespace textshow::play {
namespace {

constexpr int MILLISECONDS_PER_DELAY = 10;

// What `output` makes of the show's stages `first` to `last`, in memory.
template <typename Output>
std::string written(int first, int last, ColorDepth depth) {
  std::ostringstream out;
  Output output(out, "memory", testing::default_atlas());
  FrameFeed feed(show_frames());
  const StagePlan plan = StagePlan::of_show();
  ShowTally tally(plan.count());
  const ExportSettings settings{.stages = {.first = first, .last = last}, .depth = depth};
  export_frames(feed, plan, settings, output, out, tally, nullptr);
  return out.str();
}

struct Excerpt {
  const char* name;
  int first;
  int last;
  ColorDepth depth;
};

// The show's first two stages (frames that wait 3 and 1 frame times, text
// moving by a cell), the tunnel and the plasma (which change most pixels
// at once, in the most colours), in colour and without, and the whole show.
const Excerpt EXCERPTS[] = {
    {"marquee_and_stripes_in_colour", 0, 1, ColorDepth::COLORS_256},
    {"marquee_and_stripes_in_8_colours", 0, 1, ColorDepth::COLORS_8},
    {"tunnel_in_colour", 3, 3, ColorDepth::COLORS_256},
    {"plasma_in_colour", 5, 5, ColorDepth::COLORS_256},
    {"plasma_without_colour", 5, 5, ColorDepth::MONOCHROME},
    // Every change of picture that comes again, handed out as first encoded.
    {"whole_show_in_colour", 0, 6, ColorDepth::COLORS_256},
};

class WebpOutputTest : public ::testing::TestWithParam<Excerpt> {};

// Every image of the GIF shows in the WebP, pixel for pixel, all the time
// the GIF shows it; and the WebP ends when the GIF does and loops as it does.
TEST_P(WebpOutputTest, ShowsEveryPictureOfTheGifForItsWholeDelay) {
  const Excerpt& excerpt = GetParam();
  const testing::DecodedGif gif =
      testing::decode_gif(written<GifOutput>(excerpt.first, excerpt.last, excerpt.depth));
  testing::WebpReader webp(written<WebpOutput>(excerpt.first, excerpt.last, excerpt.depth));
  ASSERT_EQ(webp.width(), gif.width);
  ASSERT_EQ(webp.height(), gif.height);
  EXPECT_EQ(webp.loop_count(), 0);
  EXPECT_LT(webp.frame_count(), static_cast<int>(gif.images.size()) + 1);
  std::vector<Rgb> picture(static_cast<std::size_t>(gif.width) * static_cast<std::size_t>(gif.height));
  int gif_end = 0;
  bool decoded = false;
  for (int i = 0; i < static_cast<int>(gif.images.size()); ++i) {
    testing::lay_image(gif, i, picture);
    const int start = gif_end * MILLISECONDS_PER_DELAY;
    gif_end += gif.images[static_cast<std::size_t>(i)].delay;
    while (!decoded || webp.end_ms() <= start) {
      ASSERT_TRUE(webp.next()) << "the WebP ends before image " << i;
      decoded = true;
    }
    ASSERT_TRUE(webp.picture() == picture) << "image " << i;
    ASSERT_GE(webp.end_ms(), gif_end * MILLISECONDS_PER_DELAY) << "image " << i;
  }
  EXPECT_EQ(webp.end_ms(), gif_end * MILLISECONDS_PER_DELAY);
  EXPECT_FALSE(webp.next());
}

INSTANTIATE_TEST_SUITE_P(Excerpts, WebpOutputTest, ::testing::ValuesIn(EXCERPTS),
                         [](const ::testing::TestParamInfo<Excerpt>& info) { return info.param.name; });

// A still longer than a WebP frame can stay, 4.6 hours, as a stream that
// stops moving makes, is held in several frames: the WebP lasts as long as
// the GIF and ends on the same picture.
TEST(WebpOutput, HoldsAStillLongerThanAWebpFrameCanStay) {
  constexpr int SECONDS = 25'000;
  const ColoredFrame frame(show_frames()[0], StagePlan::of_show().stage(0).colors, ColorDepth::COLORS_256);
  std::ostringstream gif_out;
  std::ostringstream webp_out;
  GifOutput gif(gif_out, "memory", testing::default_atlas());
  WebpOutput webp(webp_out, "memory", testing::default_atlas());
  for (int second = 0; second < SECONDS; ++second) {
    gif.add(frame, std::chrono::seconds(second));
    webp.add(frame, std::chrono::seconds(second));
  }
  gif.finish(std::chrono::seconds(SECONDS));
  webp.finish(std::chrono::seconds(SECONDS));
  const testing::DecodedGif decoded_gif = testing::decode_gif(gif_out.str());
  testing::WebpReader reader(webp_out.str());
  while (reader.next()) {
  }
  EXPECT_EQ(reader.end_ms(), decoded_gif.total_delay() * MILLISECONDS_PER_DELAY);
  EXPECT_EQ(reader.end_ms(), SECONDS * 1000);
  EXPECT_TRUE(reader.picture() == testing::picture_after(decoded_gif, 0));
}

}  // namespace
}  // namespace textshow::play
