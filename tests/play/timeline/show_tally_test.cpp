#include "play/timeline/show_tally.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace textshow::play {
namespace {

using std::chrono::milliseconds;

const Stage TWO_STAGES[] = {
    {"first", 2, 1, nullptr},
    {"second", 2, 1, nullptr},
};

TEST(ShowTally, CountsEachStagesFramesAndTimeWithoutPauses) {
  const TimePoint start{};
  ShowTally tally(3);
  tally.count_shown(0, start);
  tally.count_shown(0, start + milliseconds(100));
  tally.pause(start + milliseconds(150));
  tally.resume(start + milliseconds(5000));
  tally.count_shown(1, start + milliseconds(5050));
  tally.finish(start + milliseconds(5250));
  EXPECT_EQ(tally.frames(0), 2);
  EXPECT_EQ(tally.time(0), milliseconds(200)) << "the paused 4850 ms left out";
  EXPECT_EQ(tally.frames(1), 1);
  EXPECT_EQ(tally.time(1), milliseconds(200));
  EXPECT_EQ(tally.frames(2), 0);
}

TEST(ShowTally, SummarisesEveryStageAndTheAfterShowOnlyIfShown) {
  const StagePlan plan(TWO_STAGES);
  const TimePoint start{};
  ShowTally tally(plan.count());
  tally.count_shown(0, start);
  tally.count_shown(0, start + milliseconds(250));
  tally.finish(start + milliseconds(500));
  EXPECT_EQ(summary_lines(tally, plan),
            (std::vector<std::string>{
                "first                2 frames     0.50 s     4.0 fps",
                "second               0 frames     0.00 s       - fps",
            }));
  tally.count_shown(2, start + milliseconds(600));
  tally.finish(start + milliseconds(700));
  EXPECT_EQ(summary_lines(tally, plan).back(), "after-show           1 frames     0.10 s    10.0 fps");
}

// A frame too late to show counts for its stage from when it was due, so
// that a stall is the time of the stages it fell in, not of the last frame
// shown before it.
TEST(ShowTally, CountsTheFramesSkippedAndTheirTimeAsDue) {
  const StagePlan plan(TWO_STAGES);
  const TimePoint start{};
  ShowTally tally(plan.count());
  tally.count_shown(0, start);
  tally.count_skipped(0, start + milliseconds(250));
  tally.count_skipped(1, start + milliseconds(500));
  tally.count_shown(1, start + milliseconds(800));
  tally.finish(start + milliseconds(1000));
  EXPECT_EQ(tally.frames(0), 1);
  EXPECT_EQ(tally.skipped(0), 1);
  EXPECT_EQ(tally.time(0), milliseconds(500));
  EXPECT_EQ(tally.frames(1), 1);
  EXPECT_EQ(tally.skipped(1), 1);
  EXPECT_EQ(tally.time(1), milliseconds(500));
  EXPECT_EQ(summary_lines(tally, plan),
            (std::vector<std::string>{
                "first                1 frames     0.50 s     2.0 fps     1 skipped",
                "second               1 frames     0.50 s     2.0 fps     1 skipped",
            }));
}

// A stream may hold any number of frames: a column widens on every line to
// its widest value, so that the lines stay aligned.
TEST(ShowTally, WidensItsColumnsToTheWidestValue) {
  const Stage long_names[] = {
      {"a stage with a long name", 1, 1, nullptr},
  };
  const StagePlan plan(long_names);
  const TimePoint start{};
  ShowTally tally(plan.count());
  tally.count_shown(0, start);
  constexpr int MANY_FRAMES = 1'234'567;
  for (int frame = 0; frame < MANY_FRAMES; ++frame) {
    tally.count_shown(plan.after_show(), start + milliseconds(1000));
  }
  tally.finish(start + std::chrono::hours(300));
  EXPECT_EQ(summary_lines(tally, plan),
            (std::vector<std::string>{
                "a stage with a long name       1 frames       1.00 s     1.0 fps",
                "after-show               1234567 frames 1079999.00 s     1.1 fps",
            }));
}

// Runs `report` with standard output and standard error going to the files
// `out` and `err`, and gives them back afterwards.
template <typename Report>
void with_outputs(const char* out, const char* err, Report report) {
  std::fflush(stdout);
  std::fflush(stderr);
  const int saved_out = dup(STDOUT_FILENO);
  const int saved_err = dup(STDERR_FILENO);
  const int out_file = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err_file = open(err, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(out_file, STDOUT_FILENO);
  dup2(err_file, STDERR_FILENO);
  close(out_file);
  close(err_file);
  report();
  std::fflush(stdout);
  dup2(saved_out, STDOUT_FILENO);
  dup2(saved_err, STDERR_FILENO);
  close(saved_out);
  close(saved_err);
}

std::string file_text(const std::string& path) {
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "r")) {
    for (int c = 0; (c = std::fgetc(file)) != EOF;) {
      text += static_cast<char>(c);
    }
    std::fclose(file);
  }
  return text;
}

// The summary goes to standard error, so that a recording written to standard
// output stays whole, and a summary that cannot be written is an error.
TEST(ReportSummary, GoesToStandardErrorAndFailsLoudly) {
  const StagePlan plan(TWO_STAGES);
  ShowTally tally(plan.count());
  const std::string out = testing::TempDir() + "summary_out";
  const std::string err = testing::TempDir() + "summary_err";
  with_outputs(out.c_str(), err.c_str(), [&] { report_summary(tally, plan); });
  EXPECT_EQ(file_text(out), "");
  EXPECT_EQ(file_text(err), summary_lines(tally, plan)[0] + "\n" + summary_lines(tally, plan)[1] + "\n");

  int error = 0;
  with_outputs(out.c_str(), "/dev/full", [&] {
    try {
      report_summary(tally, plan);
    } catch (const std::system_error& failure) {
      error = failure.code().value();
    }
  });
  EXPECT_EQ(error, ENOSPC);
  std::clearerr(stderr);
}

}  // namespace
}  // namespace textshow::play
