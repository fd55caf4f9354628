/*
 * Tallies each stage's frames shown and skipped and the time it held the screen, and prints the
 * tally as an aligned table. Time runs in one open span: every shown or skipped frame closes the
 * span into the previous stage and opens one for its own. pause and finish close the span, and
 * resume reopens it for the same stage. note_shown_frame and note_skipped_frame move the tally and
 * the Pacer together by the stage's multiplier. summary_lines widens each column to its widest
 * value, and report_summary writes the chosen lines to standard error.
 */
#include "play/timeline/show_tally.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace textshow::play {

ShowTally::ShowTally(int stage_count)
    : frames_(index(stage_count), 0), skipped_(index(stage_count), 0), times_(index(stage_count), Duration::zero()) {}

void ShowTally::count_shown(int stage, TimePoint now) {
  enter(stage, now);
  ++frames_[index(stage)];
}

void ShowTally::count_skipped(int stage, TimePoint due) {
  // The skipped frame's span opens at its due time, so the time until the next frame counts for
  // its stage.
  enter(stage, due);
  ++skipped_[index(stage)];
}

void ShowTally::enter(int stage, TimePoint now) {
  // Closing first gives the time since the previous frame to the previous frame's stage.
  close(now);
  current_stage_ = stage;
  since_ = now;
}

void ShowTally::resume(TimePoint now) {
  if (current_stage_) {
    since_ = now;
  }
}

void ShowTally::close(TimePoint now) {
  // since_ is empty before the first frame and after a pause, so closing twice adds nothing.
  if (since_) {
    times_[index(*current_stage_)] += now - *since_;
    since_.reset();
  }
}

int note_shown_frame(const StagePlan& plan, int frame, TimePoint now, ShowTally& tally, Pacer& pacer) {
  const int stage = plan.stage_of(frame);
  tally.count_shown(stage, now);
  pacer.advance_past_shown(now, plan.stage(stage).delay_multiplier);
  return stage;
}

int note_skipped_frame(const StagePlan& plan, int frame, ShowTally& tally, Pacer& pacer) {
  const int stage = plan.stage_of(frame);
  // due() is read before advance_past_skipped moves it, so the span starts when this frame would
  // have shown.
  tally.count_skipped(stage, pacer.due());
  pacer.advance_past_skipped(plan.stage(stage).delay_multiplier);
  return stage;
}

namespace {

// The columns of a summary line at their narrowest; a wider value widens its
// column on every line, so that the lines stay aligned.
constexpr std::size_t NAME_WIDTH = 16;
constexpr std::size_t FRAMES_WIDTH = 5;
constexpr std::size_t SECONDS_WIDTH = 8;
constexpr std::size_t RATE_WIDTH = 7;
constexpr std::size_t SKIPPED_WIDTH = 5;

struct SummaryCells {
  std::string name;
  std::string frames;
  std::string seconds;
  std::string rate;
  std::string skipped;
};

std::string decimal(double value, int places) {
  char text[64];
  // With value 4.0 and places 2, the text is "4.00".
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

SummaryCells summary_cells(std::string_view name, int frames, Duration time, int skipped) {
  const double seconds = std::chrono::duration<double>(time).count();
  // A stage that never stayed on the screen has no rate: "-".
  return {std::string(name), std::to_string(frames), decimal(seconds, 2),
          seconds > 0 ? decimal(frames / seconds, 1) : "-", std::to_string(skipped)};
}

// The member pointer picks the column; its width is the larger of `narrowest` and every row's
// cell.
std::size_t widest(const std::vector<SummaryCells>& rows, std::string SummaryCells::*column, std::size_t narrowest) {
  std::size_t width = narrowest;
  for (const SummaryCells& row : rows) {
    width = std::max(width, (row.*column).size());
  }
  return width;
}

std::string right_aligned(const std::string& text, std::size_t width) {
  // width comes from widest(), which is at least every cell's size, so the subtraction does not
  // wrap.
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::vector<std::string> summary_lines(const ShowTally& tally, const StagePlan& plan) {
  std::vector<SummaryCells> rows;
  bool any_skipped = false;
  for (int stage = 0; stage < plan.count(); ++stage) {
    // Listed stages always get a line, even with nothing counted; the after-show gets one only if
    // it showed or skipped a frame.
    if (stage != plan.after_show() || tally.frames(stage) > 0 || tally.skipped(stage) > 0) {
      rows.push_back(summary_cells(plan.stage(stage).name, tally.frames(stage), tally.time(stage), tally.skipped(stage)));
      any_skipped = any_skipped || tally.skipped(stage) > 0;
    }
  }
  const std::size_t name_width = widest(rows, &SummaryCells::name, NAME_WIDTH);
  const std::size_t frames_width = widest(rows, &SummaryCells::frames, FRAMES_WIDTH);
  const std::size_t seconds_width = widest(rows, &SummaryCells::seconds, SECONDS_WIDTH);
  const std::size_t rate_width = widest(rows, &SummaryCells::rate, RATE_WIDTH);
  const std::size_t skipped_width = widest(rows, &SummaryCells::skipped, SKIPPED_WIDTH);
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const SummaryCells& row : rows) {
    std::string line = row.name + std::string(name_width - row.name.size(), ' ') + " " +
                       right_aligned(row.frames, frames_width) + " frames " +
                       right_aligned(row.seconds, seconds_width) + " s " + right_aligned(row.rate, rate_width) +
                       " fps";
    // The skipped column goes on every line or on none, so that the lines stay aligned.
    if (any_skipped) {
      line.append(" ").append(right_aligned(row.skipped, skipped_width)).append(" skipped");
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void report_summary(const ShowTally& tally, const StagePlan& plan, const StageRange& stages) {
  const std::vector<std::string> lines = summary_lines(tally, plan);
  // Only the after-show, which is last, is ever left out, so line i is the line of stage i.
  for (int stage = 0; stage < static_cast<int>(lines.size()); ++stage) {
    // A write that fails (fprintf below 0) is raised with its errno.
    if (stages.holds(stage) && std::fprintf(stderr, "%s\n", lines[static_cast<std::size_t>(stage)].c_str()) < 0) {
      throw std::system_error(errno, std::generic_category(), "cannot write the summary");
    }
  }
}

}  // namespace textshow::play
