#pragma once

#include <span>
#include <string>
#include <vector>

#include "show/stage.hpp"

namespace textshow::play {

// A stage as the player paces, counts and colours it: where its frames start
// in the stream, how many units of frame time each of them stays, and its
// colour rule (none for the frames after the show, which are plain).
struct PlannedStage {
  std::string name;
  int first_frame;
  int frames;
  int delay_multiplier;
  ColorRule colors;
};

// The stages of a stream of frames in order, followed by one stage, the
// after-show, that takes any frames past the last, so that every frame
// belongs to a stage.
class StagePlan {
 public:
  explicit StagePlan(std::span<const Stage> stages);

  // The plan of the show as it is played today.
  static StagePlan of_show();

  int count() const { return static_cast<int>(stages_.size()); }
  const PlannedStage& stage(int index) const { return stages_[static_cast<std::size_t>(index)]; }

  // The index of the stage that frame `frame` (from 0) belongs to.
  int stage_of(int frame) const;

  // The index of the after-show stage, which is the number of listed stages.
  int after_show() const { return count() - 1; }

  // The number of frames of the listed stages, without the after-show.
  int listed_frames() const;

 private:
  std::vector<PlannedStage> stages_;
};

}  // namespace textshow::play
