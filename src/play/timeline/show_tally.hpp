#pragma once

#include <optional>
#include <string>
#include <vector>

#include "play/timeline/pacer.hpp"
#include "play/timeline/stage_plan.hpp"
#include "play/timeline/stage_range.hpp"

namespace textshow::play {

// What each stage got on the screen: frames shown, frames skipped for being
// too late, and the time they stayed, the time of a pause left out.
class ShowTally {
 public:
  explicit ShowTally(int stage_count);

  void count_shown(int stage, TimePoint now);
  // A frame too late to show: the time from `due`, when it would have gone
  // on the screen, counts for its stage.
  void count_skipped(int stage, TimePoint due);
  void pause(TimePoint now) { close(now); }
  void resume(TimePoint now);
  void finish(TimePoint now) { close(now); }

  int frames(int stage) const { return frames_[index(stage)]; }
  int skipped(int stage) const { return skipped_[index(stage)]; }
  Duration time(int stage) const { return times_[index(stage)]; }

 private:
  static std::size_t index(int stage) { return static_cast<std::size_t>(stage); }
  void close(TimePoint now);
  void enter(int stage, TimePoint now);

  std::vector<int> frames_;
  std::vector<int> skipped_;
  std::vector<Duration> times_;
  std::optional<int> current_stage_;
  std::optional<TimePoint> since_;
};

// The step that live play and recording alike take when frame `frame` (from
// 0) goes on the screen at `now`, so that both keep the same time: the frame
// counts for its stage in the tally, and the next frame falls due after the
// stage's multiplier of frame times. Returns the frame's stage.
int note_shown_frame(const StagePlan& plan, int frame, TimePoint now, ShowTally& tally, Pacer& pacer);

// The step that live play takes when frame `frame` is too late to show: it
// counts as skipped for its stage, and the next frame falls due when it would
// have after it. Returns the frame's stage.
int note_skipped_frame(const StagePlan& plan, int frame, ShowTally& tally, Pacer& pacer);

// One line for each stage of the plan ("stripes  100 frames  4.00 s  25.0 fps"),
// and for the after-show only if it showed any; the columns are as wide as
// their widest value. Where any stage skipped frames, every line ends with
// the frames it skipped ("  75 skipped"): the frames and the rate are those
// shown.
std::vector<std::string> summary_lines(const ShowTally& tally, const StagePlan& plan);

// Writes the summary lines of `stages` (every stage unless given) to standard
// error, apart from whatever goes to standard output (a recording, with
// --record -). Throws std::system_error if they cannot be written.
void report_summary(const ShowTally& tally, const StagePlan& plan, const StageRange& stages = {});

}  // namespace textshow::play
