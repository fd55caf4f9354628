/*
 * Checks how a stage plan maps frame numbers to stages, with an after-show stage added past the
 * listed ones, both for a small table and for the show's own table.
 */
#include "play/timeline/stage_plan.hpp"

#include <gtest/gtest.h>

#include "show/show_stages.hpp"

namespace textshow::play {
namespace {

// A play function that does nothing, since only the table's counts matter here.
void play_nothing(const Console& /*console*/, WorkArea& /*work*/) {}

TEST(StagePlan, FindsTheStageOfEveryFrame) {
  const Stage stages[] = {
      {"slow", 2, 3, play_nothing},
      {"empty", 0, 1, play_nothing},
      {"loading", 3, 0, play_nothing},
  };
  const StagePlan plan(stages);
  ASSERT_EQ(plan.count(), 4) << "the listed stages and the after-show";
  EXPECT_EQ(plan.listed_frames(), 5);
  // The empty stage owns no frame, so frame 2 goes to the loading stage, and every frame from 5,
  // the listed total, falls in the after-show.
  const int expected_stage[] = {0, 0, 2, 2, 2, 3, 3};
  for (int frame = 0; frame < 7; ++frame) {
    EXPECT_EQ(plan.stage_of(frame), expected_stage[frame]) << "frame " << frame;
  }
  EXPECT_EQ(plan.stage_of(1'000'000), 3);
  EXPECT_EQ(plan.after_show(), 3);
  EXPECT_EQ(plan.stage(3).name, "after-show");
  EXPECT_EQ(plan.stage(3).delay_multiplier, 1) << "the after-show passes at the base rate";
}

TEST(StagePlan, FollowsTheShowsTable) {
  const StagePlan plan = StagePlan::of_show();
  ASSERT_EQ(plan.count(), SHOW_STAGE_COUNT + 1);
  // Each stage's first frame is the sum of the frames of the stages before it.
  int first_frame = 0;
  for (int i = 0; i < SHOW_STAGE_COUNT; ++i) {
    const PlannedStage& planned = plan.stage(i);
    EXPECT_EQ(planned.name, SHOW_STAGES[i].name);
    EXPECT_EQ(planned.first_frame, first_frame) << planned.name;
    EXPECT_EQ(planned.delay_multiplier, SHOW_STAGES[i].delay_multiplier) << planned.name;
    EXPECT_EQ(planned.colors, SHOW_STAGES[i].colors) << planned.name;
    first_frame += SHOW_STAGES[i].frames;
  }
  EXPECT_EQ(plan.stage(SHOW_STAGE_COUNT).colors, nullptr) << "the frames after the show are plain";
}

}  // namespace
}  // namespace textshow::play
