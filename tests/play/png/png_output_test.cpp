/*
 * Checks that a PNG written by PngOutput at a moment shows the same picture as the GIF of the same
 * stages shows at that moment. Both are produced from the in-process show frames through
 * export_frames. The GIF is decoded and its images are laid up to the moment, while the PNG is
 * read back with the simplified libpng API. Further tests cover the last moment, a moment in the
 * whole show, how few frames are read, and a moment past the end.
 */
#include "play/png/png_output.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "play/gif/gif_reading.hpp"
#include "play/export/frame_pipeline.hpp"
#include "play/gif/gif_output.hpp"
#include "play/input/frame_feed.hpp"
#include "play/input/show_frames.hpp"

namespace textshow::play {
namespace {

using std::chrono::milliseconds;

// A GIF delay counts hundredths of a second, so one unit is 10 ms.
constexpr int MILLISECONDS_PER_DELAY = 10;
constexpr int TUNNEL = 3;
constexpr int PLASMA = 5;
constexpr int LAST_STAGE = 6;

struct Written {
  std::string bytes;
  // The number of frames that export_frames handed to the output.
  int frames = 0;
};

// What `output` makes of the show's stages `first` to `last` at `depth`, in
// memory, and how many frames it was handed.
Written write(FrameOutput& output, std::ostringstream& out, int first, int last, ColorDepth depth) {
  FrameFeed feed(show_frames());
  const StagePlan plan = StagePlan::of_show();
  ShowTally tally(plan.count());
  const ExportSettings settings{.stages = {.first = first, .last = last}, .depth = depth};
  // The settings limit the stages, so only those frames reach the output.
  const int frames = export_frames(feed, plan, settings, output, out, tally, nullptr).frames;
  return {out.str(), frames};
}

testing::DecodedGif gif_of(int first, int last, ColorDepth depth) {
  std::ostringstream out;
  GifOutput output(out, "memory", testing::default_atlas());
  return testing::decode_gif(write(output, out, first, last, depth).bytes);
}

Written png_of(int first, int last, ColorDepth depth, milliseconds at) {
  std::ostringstream out;
  PngOutput output(out, "memory", testing::default_atlas(), at);
  return write(output, out, first, last, depth);
}

// The picture of a PNG as libpng reads it back, row by row.
std::vector<Rgb> picture_of_png(const std::string& bytes, int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Any failure is reported in image.message, which is copied into the exception.
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    throw std::runtime_error(std::string("not a PNG: ") + image.message);
  }
  if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
    // The image is freed before throwing, because finish_read is never reached to release it.
    png_image_free(&image);
    throw std::runtime_error("the PNG is not the GIF's size");
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<Rgb> picture(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Rgb must be exactly three bytes, matching PNG_FORMAT_RGB, so that the vector can receive the
  // decoded rows directly.
  static_assert(sizeof(Rgb) == 3);
  // A row stride of 0 asks libpng for packed rows of width pixels each.
  if (png_image_finish_read(&image, nullptr, picture.data(), 0, nullptr) == 0) {
    throw std::runtime_error(std::string("not a whole PNG: ") + image.message);
  }
  return picture;
}

// What the GIF shows at `at`, and the index of its image then.
std::vector<Rgb> gif_picture_at(const testing::DecodedGif& gif, milliseconds at, int& image) {
  std::vector<Rgb> picture(static_cast<std::size_t>(gif.width) * static_cast<std::size_t>(gif.height));
  int start = 0;
  // Images are laid one over another, and the loop stops at the first whose end lies after the
  // moment. With delays of 4 and 4, a moment of 40 ms passes image 0 (end 40, not after 40) and
  // shows image 1. So a moment on a boundary shows the next image.
  for (image = 0; image < static_cast<int>(gif.images.size()); ++image) {
    testing::lay_image(gif, image, picture);
    start += gif.images[static_cast<std::size_t>(image)].delay;
    if (milliseconds(start * MILLISECONDS_PER_DELAY) > at) {
      break;
    }
  }
  return picture;
}

struct Moment {
  const char* name;
  int stage;
  ColorDepth depth;
  int at_ms;
};

// The first moment, moments within an image's delay, the very moment one
// image gives way to the next, and the last hundredth.
const Moment MOMENTS[] = {
    {"start", TUNNEL, ColorDepth::COLORS_256, 0},
    {"within_a_frame", TUNNEL, ColorDepth::COLORS_256, 1234},
    {"where_a_frame_starts", PLASMA, ColorDepth::COLORS_256, 2000},
    {"without_colour", PLASMA, ColorDepth::MONOCHROME, 3333},
    {"in_8_colours", PLASMA, ColorDepth::COLORS_8, 4321},
};

class PngOutputTest : public ::testing::TestWithParam<Moment> {};

TEST_P(PngOutputTest, IsTheGifsPictureAtTheMoment) {
  const Moment& moment = GetParam();
  const testing::DecodedGif gif = gif_of(moment.stage, moment.stage, moment.depth);
  int image = 0;
  const std::vector<Rgb> expected = gif_picture_at(gif, milliseconds(moment.at_ms), image);
  const Written png = png_of(moment.stage, moment.stage, moment.depth, milliseconds(moment.at_ms));
  // Pictures are compared whole; the failure message names the GIF image expected.
  EXPECT_TRUE(picture_of_png(png.bytes, gif.width, gif.height) == expected) << "GIF image " << image;
}

INSTANTIATE_TEST_SUITE_P(Moments, PngOutputTest, ::testing::ValuesIn(MOMENTS),
                         [](const ::testing::TestParamInfo<Moment>& info) { return info.param.name; });

TEST(PngOutput, AtTheLastMomentIsTheGifsLastPicture) {
  const testing::DecodedGif gif = gif_of(TUNNEL, TUNNEL, ColorDepth::COLORS_256);
  // One millisecond before the GIF's total time is the last moment it still shows a picture.
  const milliseconds last((gif.total_delay() * MILLISECONDS_PER_DELAY) - 1);
  const Written png = png_of(TUNNEL, TUNNEL, ColorDepth::COLORS_256, last);
  const int images = static_cast<int>(gif.images.size());
  EXPECT_TRUE(picture_of_png(png.bytes, gif.width, gif.height) == testing::picture_after(gif, images - 1));
}

// 45 s into the whole show is the tunnel's image 67.
TEST(PngOutput, FortyFiveSecondsIntoTheShowIsTheTunnelsImage67) {
  const testing::DecodedGif tunnel = gif_of(TUNNEL, TUNNEL, ColorDepth::COLORS_256);
  const Written png = png_of(0, LAST_STAGE, ColorDepth::COLORS_256, milliseconds(45000));
  EXPECT_TRUE(picture_of_png(png.bytes, tunnel.width, tunnel.height) == testing::picture_after(tunnel, 67));
}

// Nothing past the frame after the moment is read: the rest of a stream may
// never come, and drawing it would only cost.
TEST(PngOutput, ReadsNoFramePastTheMoment) {
  const Written png = png_of(TUNNEL, LAST_STAGE, ColorDepth::COLORS_256, milliseconds(1000));
  // A moment 1 s into the stages should need no more than about 30 frames handed to the output.
  EXPECT_LE(png.frames, 30);
}

TEST(PngOutput, RefusesAMomentPastTheEnd) {
  const testing::DecodedGif gif = gif_of(TUNNEL, TUNNEL, ColorDepth::MONOCHROME);
  // The GIF's total time is one millisecond past its last moment, so it must be refused.
  const milliseconds end(gif.total_delay() * MILLISECONDS_PER_DELAY);
  std::ostringstream out;
  PngOutput output(out, "memory", testing::default_atlas(), end);
  try {
    write(output, out, TUNNEL, TUNNEL, ColorDepth::MONOCHROME);
    FAIL() << "a moment past the end was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("too late: the frames written end at"), std::string::npos) << error.what();
  }
  // On refusal, nothing is written to the output stream.
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace textshow::play
