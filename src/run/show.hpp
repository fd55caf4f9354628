#pragma once

#include <string_view>

#include "console/console.hpp"
#include "run/work_area.hpp"

namespace textshow {

// What a stage shows, whatever its place in a list of stages; NONE for one
// that is not a stage of the show.
enum class StageId { NONE, MARQUEE, STRIPES, TUNNEL_LOADING, TUNNEL, PLASMA_LOADING, PLASMA, TWISTER };

// One stage of the show: what it is called, how many frames it writes, how
// long it waits after each (the console's delay_multiplier; 0: not at all),
// how it is played and which stage it is.
struct Stage {
  std::string_view name;
  int frames;
  int delay_multiplier;
  void (*play)(const Console& console, WorkArea& work);
  StageId id = StageId::NONE;
};

extern const Stage SHOW_STAGES[];
extern const int SHOW_STAGE_COUNT;

// Plays one stage into the console, waiting its own multiple of the speed
// setting after each of its frames.
void play_stage(const Stage& stage, const Console& console, WorkArea& work);

// Plays every stage of the show once, in order, into the console.
void play_show(const Console& console, WorkArea& work);

// Ends the run with the byte 0 and makes sure every byte has left; throws
// std::system_error if one could not be written.
void finish_show(const Console& console);

}  // namespace textshow
