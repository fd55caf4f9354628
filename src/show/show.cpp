/*
 * Plays each stage in order on a copy of the console paced by its own multiplier, then ends the
 * output with a byte 0.
 */
#include "show/show.hpp"

#include "show/show_stages.hpp"

namespace textshow {

void play_stage(const Stage& stage, const Console& console, WorkArea& work) {
  // The copy leaves the caller's console unchanged between stages.
  Console paced = console;
  paced.delay_multiplier = stage.delay_multiplier;
  stage.play(paced, work);
}

void play_show(const Console& console, WorkArea& work) {
  for (int s = 0; s < SHOW_STAGE_COUNT; ++s) {
    play_stage(SHOW_STAGES[s], console, work);
  }
}

void finish_show(const Console& console) {
  console.put('\0');
  std::fflush(console.out);
  console.check_output();
}

}  // namespace textshow
