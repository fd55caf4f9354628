/*
 * Builds the player's table of stages, giving each stage a first frame that is the running sum of
 * the frame counts before it. An after-show stage is appended that runs up to the int maximum.
 * stage_of finds a frame's stage by binary search over the first frames.
 */
#include "play/timeline/stage_plan.hpp"

#include <algorithm>
#include <limits>

#include "show/show_stages.hpp"

namespace textshow::play {

namespace {

// One word, so that it is given to --from and --to as it is printed.
constexpr std::string_view AFTER_SHOW_NAME = "after-show";
constexpr int AFTER_SHOW_MULTIPLIER = 1;

}  // namespace

StagePlan::StagePlan(std::span<const Stage> stages) {
  int first_frame = 0;
  for (const Stage& stage : stages) {
    // With stages of 100 and 50 frames, they start at 0 and 100, and the after-show starts at 150.
    stages_.push_back({std::string(stage.name), first_frame, stage.frames,
                       static_cast<Cell>(stage.delay_multiplier), stage.colors});
    first_frame += stage.frames;
  }
  // The frame count is set so that first_frame + frames is exactly INT_MAX and does not overflow.
  stages_.push_back({std::string(AFTER_SHOW_NAME), first_frame,
                     std::numeric_limits<int>::max() - first_frame, AFTER_SHOW_MULTIPLIER, nullptr});
}

StagePlan StagePlan::of_show() {
  return StagePlan(std::span(SHOW_STAGES, static_cast<std::size_t>(SHOW_STAGE_COUNT)));
}

int StagePlan::stage_of(int frame) const {
  const auto after = std::upper_bound(
      stages_.begin(), stages_.end(), frame,
      [](int f, const PlannedStage& stage) { return f < stage.first_frame; });
  return static_cast<int>(after - stages_.begin()) - 1;
}

int StagePlan::listed_frames() const { return stages_.back().first_frame; }

}  // namespace textshow::play
