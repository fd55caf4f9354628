/*
 * Checks export_frames, which reads frames from a FrameFeed and colours each by its stage in a
 * StagePlan at the depth asked for. It hands each frame to a FrameOutput with its time, starting
 * each stage just before its first frame and finishing with the end time. It counts each stage's
 * frames and time in a ShowTally and may cut an excerpt of stages. It stops when the destination
 * fails or a watched stop signal comes. ListOutput records every call, and the signal tests run in
 * child processes.
 */
#include "play/export/frame_pipeline.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "play/gif/gif_output.hpp"
#include "play/glyphs/font_file.hpp"
#include "play/png/png_output.hpp"
#include "play/webp/webp_output.hpp"
#include "support/numbered_frames.hpp"
#include "support/small_stages.hpp"

namespace textshow::play {
namespace {

using std::chrono::milliseconds;

// The greatest int: it means no failure for fail_after and an open end for a range of stages.
constexpr int ALL = std::numeric_limits<int>::max();

using testing::SMALL_STAGES;
using testing::numbered_frames;

// What an output was handed: each frame's number, the stage last started
// and the time, and the end.
struct HandedFrame {
  // Read from the frame's first row, where the test frames carry their numbers.
  int number;
  std::string stage;
  Duration at;
  friend bool operator==(const HandedFrame&, const HandedFrame&) = default;
};

struct StartedStage {
  std::string name;
  Duration at;
  friend bool operator==(const StartedStage&, const StartedStage&) = default;
};

class ListOutput : public FrameOutput {
 public:
  // After `fail_after` frames, `destination` fails, as a full disk would.
  explicit ListOutput(std::ostream* destination = nullptr, int fail_after = ALL)
      : destination_(destination), fail_after_(fail_after) {}

  void start_stage(std::string_view name, Duration at) override { started.push_back({std::string(name), at}); }
  void add(const ColoredFrame& frame, Duration at) override {
    // A frame handed before any stage has started would carry an empty stage name.
    handed.push_back({std::stoi(std::string(frame.row(0))), started.empty() ? "" : started.back().name, at});
    frames.push_back(frame);
    // With fail_after 2, the destination goes bad as the second frame is handed, so export_frames
    // can see the failure only after that frame.
    if (destination_ != nullptr && std::ssize(handed) >= fail_after_) {
      destination_->setstate(std::ios::badbit);
    }
  }
  void finish(Duration end) override { this->end = end; }

  std::vector<StartedStage> started;
  std::vector<HandedFrame> handed;
  std::vector<ColoredFrame> frames;
  std::optional<Duration> end;

 private:
  std::ostream* destination_;
  int fail_after_;
};

// Runs over the small stages with no stop signals to watch.
ExportResult run(std::vector<Frame> frames, const ExportSettings& settings, ListOutput& output,
                 std::ostream& destination, ShowTally& tally) {
  const StagePlan plan(SMALL_STAGES);
  FrameFeed feed(std::move(frames));
  return export_frames(feed, plan, settings, output, destination, tally, nullptr);
}

TEST(ExportFrames, HandsEachFrameAfterItsStageStartsAtItsTimeInTheShowsRhythm) {
  ListOutput output;
  std::ostringstream destination;
  ShowTally tally(StagePlan(SMALL_STAGES).count());
  // At 25 fps a frame lasts 40 ms, and the slow stage's frames come 120 ms apart.
  const ExportResult result = run(numbered_frames(7), {.fps = 25, .stages = {}}, output, destination, tally);
  const std::vector<HandedFrame> expected = {
      {0, "slow", milliseconds(0)},    {1, "slow", milliseconds(120)},  {2, "loading", milliseconds(240)},
      {3, "quick", milliseconds(280)}, {4, "quick", milliseconds(320)}, {5, "quick", milliseconds(360)},
      {6, "after-show", milliseconds(400)},
  };
  // Seven frames outrun the six that the stages hold, so the seventh falls in the after-show.
  EXPECT_EQ(output.handed, expected) << "the last frame is one after the show";
  const std::vector<StartedStage> started = {
      {"slow", milliseconds(0)},
      {"loading", milliseconds(240)},
      {"quick", milliseconds(280)},
      {"after-show", milliseconds(400)},
  };
  EXPECT_EQ(output.started, started) << "each stage starts once, as its first frame comes";
  // The end is the last frame's time plus one frame: 400 + 40 = 440 ms.
  EXPECT_EQ(output.end, milliseconds(440));
  EXPECT_EQ(result.frames, 7);
  EXPECT_EQ(result.stop_signal, std::nullopt);
  EXPECT_EQ(tally.frames(0), 2);
  // The slow stage's two frames at 120 ms each make 240 ms, and stage 3 holds only the after-show
  // frame.
  EXPECT_EQ(tally.time(0), milliseconds(240));
  EXPECT_EQ(tally.frames(3), 1);
}

TEST(ExportFrames, CutsTheExcerptAskedForAndTimesItFromItsStart) {
  struct Case {
    StageRange stages;
    std::vector<int> numbers;
    Duration end;
  };
  // Stages 1 to 2 give frames 2 to 5: four frames of 40 ms, ending at 160 ms. A last stage of ALL
  // runs on through the after-show.
  const Case cases[] = {
      {{.first = 0, .last = 0}, {0, 1}, milliseconds(240)},
      {{.first = 1, .last = 1}, {2}, milliseconds(40)},
      {{.first = 1, .last = 2}, {2, 3, 4, 5}, milliseconds(160)},
      {{.first = 2, .last = ALL}, {3, 4, 5, 6}, milliseconds(160)},
  };
  for (const Case& c : cases) {
    ListOutput output;
    std::ostringstream destination;
    ShowTally tally(StagePlan(SMALL_STAGES).count());
    run(numbered_frames(7), {.fps = 25, .stages = c.stages}, output, destination, tally);
    std::vector<int> numbers;
    for (const HandedFrame& frame : output.handed) {
      numbers.push_back(frame.number);
    }
    const std::string name = "stages " + std::to_string(c.stages.first) + " to " + std::to_string(c.stages.last);
    EXPECT_EQ(numbers, c.numbers) << name;
    ASSERT_FALSE(output.handed.empty()) << name;
    EXPECT_EQ(output.handed.front().at, Duration::zero()) << name;
    ASSERT_FALSE(output.started.empty()) << name;
    EXPECT_EQ(output.started.front().name, StagePlan(SMALL_STAGES).stage(c.stages.first).name)
        << name << ": only the stages of the excerpt start";
    EXPECT_EQ(output.started.front().at, Duration::zero()) << name;
    EXPECT_EQ(output.end, c.end) << name;
    for (int stage = 0; stage < StagePlan(SMALL_STAGES).count(); ++stage) {
      // The tally counts frames only for stages inside the range.
      EXPECT_EQ(tally.frames(stage) > 0, c.stages.holds(stage)) << name << ", stage " << stage;
    }
  }
}

// The colours come from the stage's identity in the plan, whatever its place
// in the show, and at the depth asked for: the same as the palette gives.
TEST(ExportFrames, ColoursEachFrameOnceInItsStagesColoursAtTheDepthAskedFor) {
  const StagePlan plan(SMALL_STAGES);
  for (const ColorDepth depth : {ColorDepth::MONOCHROME, ColorDepth::COLORS_8, ColorDepth::COLORS_256}) {
    ListOutput output;
    std::ostringstream destination;
    ShowTally tally(plan.count());
    const std::vector<Frame> frames = numbered_frames(7);
    run(frames, {.fps = 25, .stages = {}, .depth = depth}, output, destination, tally);
    ASSERT_EQ(output.frames.size(), frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
      // The expected frame is built straight from the stage's colours, as the palette would colour
      // it.
      const ColoredFrame expected(frames[f], plan.stage(plan.stage_of(static_cast<int>(f))).colors, depth);
      EXPECT_EQ(output.frames[f].depth(), depth) << "frame " << f;
      EXPECT_EQ(output.frames[f].characters(), frames[f]) << "frame " << f;
      EXPECT_TRUE(output.frames[f].looks_same(expected)) << "frame " << f;
    }
    if (depth != ColorDepth::MONOCHROME) {
      EXPECT_NE(output.frames[0].color(0, FRAME_WIDTH - 1), output.frames[2].color(0, FRAME_WIDTH - 1))
          << "the stripes and the loading bar differ";
    }
  }
}

TEST(ExportFrames, FinishesNothingWhenNoFrameIsHanded) {
  // The default range, and a range of stage 3 alone.
  for (const StageRange stages : {StageRange{}, StageRange{.first = 3, .last = 3}}) {
    ListOutput output;
    std::ostringstream destination;
    ShowTally tally(StagePlan(SMALL_STAGES).count());
    // The range starting at stage 0 gets an empty feed. Stage 3 alone gets six frames, none of
    // which reach the after-show.
    const ExportResult result = run(numbered_frames(stages.first == 0 ? 0 : 6), {.stages = stages}, output, destination, tally);
    EXPECT_EQ(result.frames, 0);
    EXPECT_EQ(output.end, std::nullopt) << "an output with no frame is never finished";
  }
}

TEST(ExportFrames, StopsOnceTheOutputCannotBeWritten) {
  std::ostringstream destination;
  ListOutput output(&destination, 2);
  ShowTally tally(StagePlan(SMALL_STAGES).count());
  // Default settings are used, and the destination fails at the second frame.
  run(numbered_frames(7), {}, output, destination, tally);
  EXPECT_EQ(output.handed.size(), 2U) << "nothing more is read for an output that fails";
  EXPECT_EQ(output.end, std::nullopt);
}

// An export of seven frames, watched by the stop signals. A stop signal is
// noted for the rest of the process, so each is made in a process of its
// own, that of a death test.
struct WatchedExport {
  const StagePlan plan{SMALL_STAGES};
  FrameFeed feed{numbered_frames(7)};
  ListOutput output;
  std::ostringstream destination;
  ShowTally tally{plan.count()};
  // Handed to export_frames as the signals to watch.
  const StopSignals signals;

  ExportResult run() { return export_frames(feed, plan, {}, output, destination, tally, &signals); }
};

TEST(ExportFramesDeathTest, StopsAtAStopSignalAndLeavesTheOutputUnfinished) {
  const auto stopped = [] {
    WatchedExport watched;
    // SIGTERM is raised and noted before the export starts, so the export must stop before handing
    // any frame.
    std::raise(SIGTERM);
    const ExportResult result = watched.run();
    const bool unfinished = watched.output.handed.empty() && !watched.output.end;
    // The child exits with success only if every expectation held, and EXPECT_EXIT reads that
    // code.
    std::exit(result.stop_signal == SIGTERM && unfinished ? EXIT_SUCCESS : EXIT_FAILURE);
  };
  EXPECT_EXIT(stopped(), ::testing::ExitedWithCode(EXIT_SUCCESS), "");
}

// A write into a pipe that nobody reads raises SIGPIPE as it fails: the
// failure, which the caller reports, is what ended the export, not a stop.
TEST(ExportFramesDeathTest, TakesAFailedDestinationForNoStopThoughItRaisedSigpipe) {
  const auto failed = [] {
    WatchedExport watched;
    std::raise(SIGPIPE);
    watched.signals.let_through();
    // The destination is failed before the export reads any frame.
    watched.destination.setstate(std::ios::badbit);
    const ExportResult result = watched.run();
    const bool noted = StopSignals::caught() == SIGPIPE;
    // StopSignals::caught() still notes SIGPIPE, yet the result must name no stop and the output
    // must never finish.
    std::exit(noted && !result.stop_signal && !watched.output.end ? EXIT_SUCCESS : EXIT_FAILURE);
  };
  EXPECT_EXIT(failed(), ::testing::ExitedWithCode(EXIT_SUCCESS), "");
}

// A picture output that a stop signal reaches as it draws its picture, at its
// finish; whether the finish ever came back.
class StoppedWhileDrawing : public FrameOutput {
 public:
  // Forwards frames to a real picture output but raises SIGTERM at the start of its finish.
  // finished turns true only if the forwarded finish returns.
  explicit StoppedWhileDrawing(FrameOutput& drawing) : drawing_(drawing) {}

  void add(const ColoredFrame& frame, Duration at) override { drawing_.add(frame, at); }
  bool complete() const override { return drawing_.complete(); }
  void finish(Duration end) override {
    std::raise(SIGTERM);
    drawing_.finish(end);
    finished = true;
  }

  bool finished = false;

 private:
  FrameOutput& drawing_;
};

// Drawing and encoding the one picture of a one-frame excerpt happens in the
// finish: the stop cuts it short, and the export ends by the signal.
TEST(ExportFramesDeathTest, StopsInTheMiddleOfDrawingAPicture) {
  using MakeOutput = std::function<std::unique_ptr<FrameOutput>(std::ostream&, const GlyphAtlas&)>;
  // One entry for each picture format, each built on an in-memory destination.
  const std::pair<const char*, MakeOutput> outputs[] = {
      {"PNG",
       [](std::ostream& out, const GlyphAtlas& atlas) {
         return std::make_unique<PngOutput>(out, "memory", atlas, milliseconds(0));
       }},
      {"GIF",
       [](std::ostream& out, const GlyphAtlas& atlas) { return std::make_unique<GifOutput>(out, "memory", atlas); }},
      {"WebP",
       [](std::ostream& out, const GlyphAtlas& atlas) { return std::make_unique<WebpOutput>(out, "memory", atlas); }},
  };
  for (const auto& [name, make_output] : outputs) {
    const auto stopped = [&make_output = make_output] {
      const GlyphAtlas atlas(default_font_file(), DEFAULT_FONT_SIZE);
      const StagePlan plan(SMALL_STAGES);
      // One frame, so the picture is drawn only in the finish, after the signal.
      FrameFeed feed(numbered_frames(1));
      std::ostringstream destination;
      ShowTally tally(plan.count());
      const StopSignals signals;
      const std::unique_ptr<FrameOutput> picture = make_output(destination, atlas);
      StoppedWhileDrawing output(*picture);
      const ExportResult result = export_frames(feed, plan, {}, output, destination, tally, &signals);
      // Success needs the export to end by SIGTERM with the drawing's finish never returning to
      // StoppedWhileDrawing.
      std::exit(result.stop_signal == SIGTERM && !output.finished ? EXIT_SUCCESS : EXIT_FAILURE);
    };
    EXPECT_EXIT(stopped(), ::testing::ExitedWithCode(EXIT_SUCCESS), "") << name;
  }
}

}  // namespace
}  // namespace textshow::play
