/*
 * Feeds frames through export_frames into a CastOutput and checks the asciicast recording line by
 * line. It must begin with a header and a screen clear, then give each stage a marker, with an
 * output event only for frames that change the screen. Event times come from frame counts and wait
 * multipliers at 25 frames a second, and the recording ends by showing the cursor again. The
 * colour checks strip or find the 256-colour sequences in the recorded JSON.
 */
#include "play/cast/cast_output.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "effects/marquee/marquee_colors.hpp"
#include "play/cast/asciicast_writer.hpp"
#include "play/export/frame_pipeline.hpp"

namespace textshow::play {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The recording that the export pipeline makes of `frames` at 25 frames a second.
void record(const std::vector<Frame>& frames, const StagePlan& plan, std::ostream& out, ShowTally& tally,
            ColorDepth depth = ColorDepth::MONOCHROME) {
  FrameFeed feed(frames);
  CastOutput output(out);
  export_frames(feed, plan, {.fps = 25, .stages = {}, .depth = depth}, output, out, tally, nullptr);
}

Frame lettered_frame(char letter) {
  Frame frame;
  for (int r = 0; r < FRAME_HEIGHT; ++r) {
    // Row r holds r + 1 letters, so frames of different letters differ on every row.
    frame.set_row(r, std::string(static_cast<std::size_t>(r + 1), letter));
  }
  return frame;
}

TEST(CastOutput, AddsAnEventForEachFrameThatChangesTheScreenAtItsTime) {
  // The plan is built from names, frame counts and multipliers alone; no player is given.
  const Stage stages[] = {
      {"marquee", 2, 3, nullptr},
      {"loading", 1, 0, nullptr},
      {"tunnel", 2, 2, nullptr},
  };
  const StagePlan plan(stages);
  // The repeated 'a' and 'c' frames change nothing, and 'd', the sixth frame, lies beyond the five
  // the stages count.
  const std::vector<Frame> frames = {lettered_frame('a'), lettered_frame('a'), lettered_frame('b'),
                                     lettered_frame('c'), lettered_frame('c'), lettered_frame('d')};
  std::ostringstream out;
  ShowTally tally(plan.count());
  record(frames, plan, out, tally);

  const std::vector<std::string> lines = lines_of(out.str());
  // The sixth frame shows up as an "after-show" stage with its own marker and drawing.
  ASSERT_EQ(lines.size(), 1 + 1 + 4 + 4 + 1) << "header, clearing, a marker and a change for each stage, cursor back";
  EXPECT_EQ(lines[0], R"({"version": 2, "width": 100, "height": 50})");
  EXPECT_EQ(lines[1], R"([0.000000, "o", "\u001b[?25l\u001b[2J"])");
  // Each stage starts with its marker; the frames that change nothing add nothing.
  const std::string_view starts[] = {
      R"([0.000000, "m", "marquee"])", R"([0.000000, "o", "\u001b[Ha)", R"([0.240000, "m", "loading"])",
      R"([0.240000, "o", )",           R"([0.280000, "m", "tunnel"])",    R"([0.280000, "o", )",
      R"([0.440000, "m", "after-show"])", R"([0.440000, "o", )",
  };
  for (std::size_t e = 0; e < std::size(starts); ++e) {
    EXPECT_TRUE(lines[2 + e].starts_with(starts[e])) << lines[2 + e].substr(0, 30);
  }
  // The extra frame takes its 40 ms, so the cursor comes back at 0.48.
  EXPECT_EQ(lines.back(), R"([0.480000, "o", "\u001b[?25h"])") << "the last frame keeps its time";
}

TEST(CastOutput, RecordsFramesThatNeverChangeAsOneDrawingThatLastsTheirTime) {
  const Stage stages[] = {{"tunnel", 3, 2, nullptr}};
  const StagePlan plan(stages);
  std::ostringstream out;
  ShowTally tally(plan.count());
  // Three default frames never change, so one drawing at 0 stands for all of them.
  record(std::vector<Frame>(3), plan, out, tally, ColorDepth::COLORS_256);

  const std::vector<std::string> lines = lines_of(out.str());
  ASSERT_EQ(lines.size(), 5U);
  EXPECT_EQ(lines[2], R"([0.000000, "m", "tunnel"])");
  EXPECT_TRUE(lines[3].starts_with(R"([0.000000, "o", "\u001b[H )"));
  // 3 frames × 2 × 40 ms give 0.24, where the 256-colour recording resets its colours before
  // showing the cursor.
  EXPECT_EQ(lines[4], R"([0.240000, "o", "\u001b[0m\u001b[?25h"])");
}

// The recording without its colour sequences: ESC (as JSON writes it), "[",
// digits and semicolons, "m".
std::string without_colors(std::string text) {
  constexpr std::string_view START = R"(\u001b[)";
  std::size_t at = 0;
  while ((at = text.find(START, at)) != std::string::npos) {
    // Sequences such as ESC [ H or ESC [ ? 25 l end in something other than 'm', so they are
    // stepped over and kept.
    const std::size_t end = text.find_first_not_of("0123456789;", at + START.size());
    if (end != std::string::npos && text[end] == 'm') {
      text.erase(at, end + 1 - at);
    } else {
      at += START.size();
    }
  }
  return text;
}

TEST(CastOutput, ColoursEachFrameInItsStagesPalette) {
  // The show's own plan puts the first frame in the marquee stage and so in its palette.
  const StagePlan plan = StagePlan::of_show();
  const std::vector<Frame> frames = {lettered_frame('#'), lettered_frame('X')};
  std::ostringstream plain;
  std::ostringstream colored;
  ShowTally tally(plan.count());
  record(frames, plan, plain, tally);
  record(frames, plan, colored, tally, ColorDepth::COLORS_256);

  const ColoredFrame marquee(frames[0], color_marquee_row, ColorDepth::COLORS_256);
  // The marquee rule's colour for cell (0, 0), as a 38;5;n sequence, must come right before the
  // first '#'.
  const std::string first = R"(\u001b[38;5;)" + std::to_string(marquee.color(0, 0)) + "m#";
  EXPECT_NE(colored.str().find(first), std::string::npos) << "the marquee's colour before its first cell";
  EXPECT_NE(colored.str().find(R"(\u001b[0m\u001b[?25h")"), std::string::npos) << "colours put back at the end";
  EXPECT_EQ(without_colors(plain.str()), plain.str()) << "a plain recording has no colour";
}

}  // namespace
}  // namespace textshow::play
