/*
 * Tests GifOutput as the export pipeline uses it: export_frames reads frames from a FrameFeed,
 * paces them by a StagePlan, writes the GIF through GifOutput into memory and counts each stage's
 * frames and time in a ShowTally. Lettered frames differ in both text and place, so each image can
 * be matched to its frame by comparison with picture_of. The cases check per-stage delays,
 * excerpts of stages, frames too short for a GIF, reading from a pipe, stopping after the last
 * stage asked for, and the whole show's length and size.
 */
#include "play/gif/gif_output.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <limits>
#include <stdexcept>

#include "play/export/frame_pipeline.hpp"
#include "play/gif/gif_reading.hpp"
#include "play/input/frame_feed.hpp"
#include "play/input/show_frames.hpp"
#include "support/small_stages.hpp"

namespace textshow::play {
namespace {

namespace gif = testing;
using std::chrono::milliseconds;

// As the last stage of a range it reaches to the end of the plan.
constexpr int ALL = std::numeric_limits<int>::max();

using testing::SMALL_STAGES;

// A frame told apart from the others by its letter, written in its own place.
Frame lettered(int index) {
  Frame frame;
  // Frame i holds i + 1 copies of the i-th letter on row 3i; for example, frame 2 is "ccc" on row
  // 6.
  frame.set_row(index * 3, std::string(static_cast<std::size_t>(index + 1), static_cast<char>('a' + index)));
  return frame;
}

std::vector<Frame> lettered_frames(int count) {
  std::vector<Frame> frames;
  frames.reserve(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) {
    frames.push_back(lettered(index));
  }
  return frames;
}

// The first `count` lettered frames as textshow writes them.
std::string stream_of(int count) {
  std::string sent;
  for (int index = 0; index < count; ++index) {
    const Frame frame = lettered(index);
    for (int r = 0; r < FRAME_HEIGHT; ++r) {
      // Each frame is FRAME_HEIGHT rows, each ended by "\r\n", as a FrameFeed reads them from a
      // descriptor.
      sent += std::string(frame.row(r)) + "\r\n";
    }
  }
  return sent;
}

// The GIF that the export pipeline makes of `feed`.
gif::DecodedGif record(FrameFeed& feed, const StagePlan& plan, const ExportSettings& settings, ShowTally& tally) {
  gif::GifOutput out;
  GifOutput output(out.stream(), "memory", gif::default_atlas());
  // A run with no frames throws rather than decode an empty GIF.
  if (export_frames(feed, plan, settings, output, out.stream(), tally, nullptr).frames == 0) {
    throw std::runtime_error("no frame to make a GIF of");
  }
  return gif::decode_gif(out.bytes());
}

// The picture of `frame` alone.
std::vector<Rgb> picture_of(const Frame& frame) {
  // One frame alone with default settings: the picture that any image of that frame must match.
  const StagePlan plan(SMALL_STAGES);
  FrameFeed feed({frame});
  ShowTally tally(plan.count());
  return gif::picture_after(record(feed, plan, {}, tally), 0);
}

std::vector<int> delays_of(const gif::DecodedGif& gif) {
  std::vector<int> delays;
  for (const auto& image : gif.images) {
    delays.push_back(image.delay);
  }
  return delays;
}

TEST(GifOutput, PacesEachStageAsThePlayerDoes) {
  const StagePlan plan(SMALL_STAGES);
  FrameFeed feed(lettered_frames(7));
  ShowTally tally(plan.count());
  const gif::DecodedGif gif = record(feed, plan, {.fps = 25, .stages = {}}, tally);
  // At 25 fps a frame lasts 4 hundredths; stage 0's two frames get 12 each, and the total is 12 +
  // 12 + 5 × 4 = 44. The tally's 240 ms is those two frames of 120 ms.
  EXPECT_EQ(delays_of(gif), (std::vector<int>{12, 12, 4, 4, 4, 4, 4})) << "the last frame is one after the show";
  EXPECT_EQ(gif.total_delay(), 44);
  EXPECT_TRUE(gif.loops);
  EXPECT_EQ(tally.frames(0), 2);
  EXPECT_EQ(tally.time(0), milliseconds(240));
  EXPECT_EQ(tally.frames(3), 1);
  for (int index = 0; index < 7; ++index) {
    EXPECT_TRUE(gif::picture_after(gif, index) == picture_of(lettered(index))) << "image " << index;
  }
}

TEST(GifOutput, CutsAnExcerptOfTheStagesAskedFor) {
  struct Case {
    StageRange stages;
    int first_frame;
    std::vector<int> delays;
  };
  // An excerpt begins with the first frame of its first stage; for example, stage 2 begins at
  // frame 3 and holds three frames of 4.
  const Case cases[] = {
      {{.first = 0, .last = 0}, 0, {12, 12}},
      {{.first = 1, .last = 1}, 2, {4}},
      {{.first = 2, .last = 2}, 3, {4, 4, 4}},
      {{.first = 1, .last = 2}, 2, {4, 4, 4, 4}},
      {{.first = 2, .last = ALL}, 3, {4, 4, 4, 4}},
  };
  const StagePlan plan(SMALL_STAGES);
  for (const Case& c : cases) {
    FrameFeed feed(lettered_frames(7));
    ShowTally tally(plan.count());
    const gif::DecodedGif gif = record(feed, plan, {.fps = 25, .stages = c.stages}, tally);
    EXPECT_EQ(delays_of(gif), c.delays) << "stages " << c.stages.first << " to " << c.stages.last;
    for (int stage = 0; stage < plan.count(); ++stage) {
      EXPECT_EQ(tally.frames(stage) > 0, c.stages.holds(stage)) << "stage " << stage;
    }
    EXPECT_TRUE(gif::picture_after(gif, 0) == picture_of(lettered(c.first_frame)))
        << "stages " << c.stages.first << " to " << c.stages.last << " begin with frame " << c.first_frame;
  }
}

TEST(GifOutput, LeavesOutFramesTooShortForAGifButNotTheLast) {
  const StagePlan plan(SMALL_STAGES);
  FrameFeed feed(lettered_frames(6));
  ShowTally tally(plan.count());
  // At 100 fps each of stage 2's frames, 3 to 5, lasts 1 hundredth. Only two images come out,
  // frames 4 and 5, yet their delays still add up to 3.
  const gif::DecodedGif gif = record(feed, plan, {.fps = 100, .stages = {.first = 2, .last = 2}}, tally);
  EXPECT_EQ(delays_of(gif), (std::vector<int>{2, 1})) << "three frames of 1 hundredth";
  EXPECT_TRUE(gif::picture_after(gif, 0) == picture_of(lettered(4)));
  EXPECT_TRUE(gif::picture_after(gif, 1) == picture_of(lettered(5)));
  EXPECT_EQ(tally.frames(2), 3) << "every frame counts";
}

TEST(GifOutput, ReadsAStreamAsItComes) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string sent = stream_of(3);
  // The whole stream is written and the write end closed first, so the feed meets end of file
  // after three frames.
  ASSERT_EQ(write(ends[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  close(ends[1]);
  const StagePlan plan(SMALL_STAGES);
  FrameFeed feed(ends[0], "the pipe", FrameFeed::Kept::NONE);
  ShowTally tally(plan.count());
  const gif::DecodedGif gif = record(feed, plan, {.fps = 25, .stages = {}}, tally);
  EXPECT_EQ(delays_of(gif), (std::vector<int>{12, 12, 4}));
  EXPECT_TRUE(gif::picture_after(gif, 2) == picture_of(lettered(2)));
}

TEST(GifOutput, StopsReadingAfterTheLastStageAskedFor) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string sent = stream_of(3);
  ASSERT_EQ(write(ends[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  // The writer stays: one more read would find nothing, and a read that
  // cannot wait fails.
  ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
  const StagePlan plan(SMALL_STAGES);
  FrameFeed feed(ends[0], "the pipe", FrameFeed::Kept::NONE);
  ShowTally tally(plan.count());
  const gif::DecodedGif gif =
      record(feed, plan, {.fps = 25, .stages = {.first = 0, .last = 0}}, tally);
  // Only stage 0's two frames: reading stops there, so the non-blocking read that would fail is
  // never made.
  EXPECT_EQ(delays_of(gif), (std::vector<int>{12, 12}));
  // Closed only after the export, so the writer is open for the whole read.
  close(ends[1]);
}

TEST(GifOutput, MakesTheWholeShowInItsRhythmWithinItsBudget) {
  const StagePlan plan = StagePlan::of_show();
  FrameFeed feed(show_frames());
  ShowTally tally(plan.count());
  gif::GifOutput out;
  GifOutput output(out.stream(), "memory", gif::default_atlas());
  export_frames(feed, plan, {.fps = 25, .stages = {}, .depth = ColorDepth::COLORS_256}, output, out.stream(), tally, nullptr);
  const std::string bytes = out.bytes();
  // The whole show in 256 colours must stay within 8,000,000 bytes.
  EXPECT_LE(bytes.size(), 8'000'000U);
  const gif::DecodedGif gif = gif::decode_gif(bytes);
  ASSERT_EQ(gif.images.size(), static_cast<std::size_t>(plan.listed_frames()));
  EXPECT_EQ(gif.total_delay(), 6760) << "67.6 s at 25 frames a second";
  for (std::size_t index = 0; index < gif.images.size(); ++index) {
    const int stage = plan.stage_of(static_cast<int>(index));
    // Each image lasts 4 hundredths times its stage's delay multiplier, counted as at least 1.
    const int units = std::max<int>(plan.stage(stage).delay_multiplier, 1);
    ASSERT_EQ(gif.images[index].delay, 4 * units) << "frame " << index << " of " << plan.stage(stage).name;
  }
}

}  // namespace
}  // namespace textshow::play
